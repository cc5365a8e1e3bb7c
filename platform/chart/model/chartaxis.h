#pragma once

#include <functional>
#include <string>

// One axis of the chart control: the automatic flags, the stored bounds and the
// title. A pure model: the chart reads it when it paints and writes the
// automatic bounds back at the start of each paint (ApplyDataRange).
namespace vlnoska {

class ChartAxis {
public:
    ChartAxis() = default;
    ChartAxis(const ChartAxis&) = delete;
    ChartAxis& operator=(const ChartAxis&) = delete;

    // Automatic is a flag of its own; setting it sets both sub-flags too.
    bool Automatic() const { return automatic_; }
    void SetAutomatic(bool automatic);
    bool AutomaticMinimum() const { return automaticMinimum_; }
    void SetAutomaticMinimum(bool automatic);
    bool AutomaticMaximum() const { return automaticMaximum_; }
    void SetAutomaticMaximum(bool automatic);

    // Stored bounds in the axis's unit (s or m here). Setting one leaves the
    // flags alone. An inverted range is refused with EChartError:
    // "Axis Maximum Value must be >= Minimum" / "Axis Minimum Value must be <= Maximum".
    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }
    void SetMinimum(double value);
    void SetMaximum(double value);

    // UTF-8.
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);

    // True while the minimum (maximum) follows the data at each redraw.
    bool FollowsDataMinimum() const { return automatic_ || automaticMinimum_; }
    bool FollowsDataMaximum() const { return automatic_ || automaticMaximum_; }

    // The range rule of a redraw: a bound that follows the data is overwritten
    // with the data's extreme, or with 0 when no trace has a point. Never
    // refuses (the written values are the data's own).
    void ApplyDataRange(bool hasData, double dataMinimum, double dataMaximum);
    // The bounds the range rule would leave, without writing them.
    struct Bounds {
        double minimum; // axis unit
        double maximum; // axis unit
    };
    Bounds BoundsAfterDataRange(bool hasData, double dataMinimum, double dataMaximum) const;

    // Called after every change (the chart schedules a repaint there).
    void SetChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
    void Changed();

    bool automatic_ = true;
    bool automaticMinimum_ = true;
    bool automaticMaximum_ = true;
    double minimum_ = 0; // axis unit
    double maximum_ = 0; // axis unit
    std::string title_;
    std::function<void()> changed_;
};

} // namespace vlnoska
