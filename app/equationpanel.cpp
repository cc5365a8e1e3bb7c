#include "app/equationpanel.h"

#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>
#include <QTimer>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/guard.h"
#include "platform/shell/errorbox.h"
#include "view/equationlayout.h"
#include "view/equations.h"

namespace vlnoska {

namespace {

// The panel's colours as Qt's pixels (see EquationLayout::Ink and the rest).
constexpr QRgb Ink = OpaquePixel(EquationLayout::Ink);
constexpr QRgb Interior = OpaquePixel(EquationLayout::Paper);
constexpr QRgb Shadow = OpaquePixel(EquationLayout::Shadow);
constexpr QRgb DarkShadow = OpaquePixel(EquationLayout::DarkShadow);
constexpr QRgb Light = OpaquePixel(EquationLayout::Light);
constexpr QRgb Midlight = OpaquePixel(EquationLayout::Midlight);

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont TypeFace(bool italic)
{
    const QString family = FromUtf8(EquationLayout::Family);
    QFont font(family);
    font.setFamilies({family});
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(EquationLayout::TypeSizePt);
    font.setItalic(italic);
    // Hinting only across the baseline keeps the advances true to the
    // outlines, so the measured layout does not depend on the desktop's
    // hinting settings.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

} // namespace

// The laid-out picture: text runs and the fraction bar, in device-independent
// pixels from the picture's origin, on the grid of the device pixels.
struct EquationPanel::Layout {
    struct Run {
        QPointF baseline; // left end of the run's baseline, px
        QString text;
        bool italic;
    };

    double dpiX = 0; // density laid out for, pixels per inch
    double dpiY = 0;
    double pixelRatio = 0; // device pixels per logical pixel
    std::vector<Run> runs;
    QRectF bar; // the fraction bar, px
};

EquationPanel::EquationPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tlumene"));
    setEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

EquationPanel::~EquationPanel() = default;

void EquationPanel::LayOut(double pixelRatio)
{
    auto layout = std::make_unique<Layout>();
    layout->dpiX = logicalDpiX();
    layout->dpiY = logicalDpiY();
    layout->pixelRatio = pixelRatio;

    // Every run measured in its face at the widget's density; the places
    // are EquationLayout's, whole device pixels.
    const QFontMetricsF letters(TypeFace(true), this);
    const QFontMetricsF signs(TypeFace(false), this);
    const std::vector<EquationLayout::Run>& runs = EquationLayout::Runs();
    std::vector<EquationLayout::Measure> measures;
    for (const EquationLayout::Run& run : runs) {
        const QString text = FromUtf8(run.text);
        const QFontMetricsF& metrics = run.italic ? letters : signs;
        const QRectF ink = metrics.boundingRect(text);
        measures.push_back({metrics.horizontalAdvance(text), ink.left(), ink.right()});
        layout->runs.push_back({QPointF(), text, run.italic});
    }
    const EquationLayout::Placed placed = EquationLayout::LayOut(measures, layout->dpiX, layout->dpiY, pixelRatio);
    const auto logical = [pixelRatio](int device) { return device / pixelRatio; };
    for (std::size_t i = 0; i < runs.size(); ++i)
        layout->runs[i].baseline = QPointF(logical(placed.runs[i].x), logical(placed.runs[i].y));
    const Rect& bar = placed.bar;
    layout->bar = QRectF(logical(bar.left), logical(bar.top), logical(bar.right) - logical(bar.left),
                         logical(bar.bottom - bar.top));
    layout_ = std::move(layout);
}

void EquationPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The ratio of what is really painted on: the backing store, or the
    // image a grab or render() redirects the painting to.
    const QPaintDevice* target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    const double dpr = target ? target->devicePixelRatioF() : devicePixelRatioF();
    if (!layout_ || layout_->dpiX != logicalDpiX() || layout_->dpiY != logicalDpiY() || layout_->pixelRatio != dpr) {
        // A density the layout refuses leaves the panel without equations;
        // its error box opens once the event loop is back, not in a paint,
        // once for the panel's life.
        layout_.reset();
        if (const std::optional<std::string> error = Guard([&] { LayOut(dpr); }); error && !layoutFaultShown_) {
            layoutFaultShown_ = true;
            QTimer::singleShot(0, this, [this, message = *error] { ShowErrorBox(message, window()); });
        }
    }

    // The sunken border: two lines each side, dark at the top and left,
    // light at the bottom and right; the bottom and right lines own the
    // corners they share with the others.
    const int w = width();
    const int h = height();
    const auto fill = [&](const QRect& line, QRgb colour) {
        if (line.isValid()) // a panel too small for the border gets what fits
            painter.fillRect(line, QColor(colour));
    };
    const auto edge = [&](int inset, QRgb topLeft, QRgb bottomRight) {
        fill(QRect(inset, inset, w - 2 * inset - 1, 1), topLeft);
        fill(QRect(inset, inset, 1, h - 2 * inset - 1), topLeft);
        fill(QRect(inset, h - 1 - inset, w - 2 * inset, 1), bottomRight);
        fill(QRect(w - 1 - inset, inset, 1, h - 2 * inset), bottomRight);
    };
    edge(0, Shadow, Light);
    edge(1, DarkShadow, Midlight);

    constexpr int Border = EquationLayout::Border;
    const QRect interior = rect().adjusted(Border, Border, -Border, -Border);
    if (interior.isEmpty())
        return;
    painter.fillRect(interior, QColor(Interior));
    painter.setClipRect(interior);
    painter.translate(interior.topLeft());

    if (!layout_)
        return;
    painter.setPen(QColor(Ink));
    const QFont letterFace = TypeFace(true);
    const QFont signFace = TypeFace(false);
    for (const Layout::Run& run : layout_->runs) {
        painter.setFont(run.italic ? letterFace : signFace);
        painter.drawText(run.baseline, run.text);
    }
    painter.fillRect(layout_->bar, QColor(Ink));
}

bool EquationPanel::event(QEvent* event)
{
    // Nothing the pointer does reaches the panel or, through it, its parent.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

QString EquationPanel::Text()
{
    QStringList lines;
    for (const EquationLine& line : Equations())
        lines.push_back(QString::fromStdString(EquationText(line)));
    return lines.join(QLatin1Char('\n'));
}

} // namespace vlnoska
