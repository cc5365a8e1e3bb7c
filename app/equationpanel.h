#pragma once

#include <QWidget>

#include <memory>

namespace vlnoska {

// The read-only panel that shows the five update equations of the oscillator
// (F = -k.x, a = F/m, v = v + a.dt, x = x + v.dt, t = t + dt), measured in
// the screen's fonts, placed by EquationLayout at the screen's density and
// drawn with QPainter inside a 2-pixel sunken border.
//
// The panel is disabled for its whole life, never takes the focus and ignores
// every mouse event; it is nevertheless drawn in its normal colours, never
// greyed. The main window creates it as the child `tlumene` and does nothing
// else with it.
class EquationPanel : public QWidget {
    Q_OBJECT

public:
    explicit EquationPanel(QWidget* parent = nullptr);
    ~EquationPanel() override;

    // The five equations as plain text, one per line, in the order the panel
    // shows them: what a screen reader reads in place of the picture.
    static QString Text();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Layout;

    // Measures the equations' runs in the panel's faces at the widget's
    // density and places them by EquationLayout for the given device pixel
    // ratio; throws what EquationLayout throws.
    void LayOut(double pixelRatio);

    // The laid-out equations for the density they were last laid out at;
    // rebuilt when the density or the device pixel ratio changes.
    std::unique_ptr<Layout> layout_;
    // The layout's error was shown: it is shown once.
    bool layoutFaultShown_ = false;
};

} // namespace vlnoska
