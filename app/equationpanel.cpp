#include "app/equationpanel.h"

#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "view/equations.h"

namespace vlnoska {

namespace {

// Fixed colours: the panel is disabled for its whole life but must look like
// an enabled one, so nothing here comes from the palette.
constexpr QRgb Ink = 0xff000000;        // the equations
constexpr QRgb Interior = 0xffffffff;   // the panel's own colour, white
constexpr QRgb Shadow = 0xffa0a0a0;     // outer top/left edge of the border
constexpr QRgb DarkShadow = 0xff696969; // inner top/left edge
constexpr QRgb Light = 0xffffffff;      // outer bottom/right edge
constexpr QRgb Midlight = 0xffe3e3e3;   // inner bottom/right edge

constexpr int Border = 2;         // width of the sunken border, px
constexpr double TypeSizePt = 12; // size of all type, points

// Where the picture puts things, in mm from its top-left corner.
constexpr double PenStartMm = 0.9;  // pen position at the start of every line
constexpr double BarLengthMm = 3.6; // fraction bar, length
constexpr double BarThickMm = 0.2;  // fraction bar, thickness
constexpr double NumeratorBaselineMm = 9.0;
constexpr double BarCentreMm = 10.6;
constexpr double DenominatorBaselineMm = 14.9;

// One piece of a line (see EquationPiece). Relations and binary operators
// (=, +) get a space on either side; everything else is set solid; the
// fraction is as wide as its bar.
using Kind = EquationPiece::Kind;

struct Token {
    Kind kind;
    QString text;        // empty for the fraction
    QString denominator; // the fraction's; its text is the numerator
};

struct LineSpec {
    std::vector<Token> tokens;
    double baselineMm; // baseline from the top of the picture, mm
    double rightMm;    // where the line's ink ends, mm from the left
};

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The equations' lines, each with where the picture sets it.
const std::array<LineSpec, 5>& LineSpecs()
{
    static const std::array<LineSpec, 5> lines = [] {
        // Baseline and ink's right end of each line, mm.
        constexpr double places[5][2] = {{3.8, 16.2}, {11.7, 11.6}, {19.7, 19.8}, {24.6, 19.8}, {29.5, 15.5}};
        std::array<LineSpec, 5> specs;
        for (std::size_t i = 0; i < specs.size(); ++i) {
            for (const EquationPiece& piece : Equations()[i]) {
                specs[i].tokens.push_back(Token{piece.kind, FromUtf8(piece.text), FromUtf8(piece.denominator)});
            }
            specs[i].baselineMm = places[i][0];
            specs[i].rightMm = places[i][1];
        }
        return specs;
    }();
    return lines;
}

QFont TypeFace(bool italic)
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setFamilies({QStringLiteral("Liberation Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(TypeSizePt);
    font.setItalic(italic);
    // Hinting only across the baseline keeps the advances true to the
    // outlines, so the measured layout does not depend on the desktop's
    // hinting settings.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

} // namespace

// The typeset picture: text runs and the fraction bar, in device-independent
// pixels from the picture's origin.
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

namespace {

// Rounds a coordinate to the device pixel grid, px.
double Snap(double px, double dpr)
{
    return std::round(px * dpr) / dpr;
}

} // namespace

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
    const double pxPerMmX = layout->dpiX / 25.4;
    const double pxPerMmY = layout->dpiY / 25.4;

    const QFont letterFace = TypeFace(true);
    const QFont signFace = TypeFace(false);
    const QFontMetricsF letters(letterFace, this);
    const QFontMetricsF signs(signFace, this);
    const double barLength = BarLengthMm * pxPerMmX;

    for (const LineSpec& line : LineSpecs()) {
        // Set the line solid first, with each spaced operator counted, and
        // find where its ink ends.
        std::vector<double> offsets; // left end of each token, unspaced, px
        double pen = 0;              // advance so far, px
        double inkRight = 0;         // right end of the ink, unspaced, px
        int spaces = 0;
        for (const Token& token : line.tokens) {
            const QString& text = token.text;
            if (token.kind == Kind::Operator)
                ++spaces;
            offsets.push_back(pen);
            if (token.kind == Kind::Fraction) {
                inkRight = pen + barLength;
                pen += barLength;
            } else {
                const QFontMetricsF& metrics = token.kind == Kind::Letter ? letters : signs;
                inkRight = pen + metrics.boundingRect(text).right();
                pen += metrics.horizontalAdvance(text);
            }
            if (token.kind == Kind::Operator)
                ++spaces;
        }

        // All lines start at the same pen position; the space around the
        // operators takes up the rest of the line's width.
        const double start = PenStartMm * pxPerMmX;
        const double target = line.rightMm * pxPerMmX;
        const double space = spaces > 0 ? (target - start - inkRight) / spaces : 0;

        const double baseline = Snap(line.baselineMm * pxPerMmY, pixelRatio);
        int spacesBefore = 0;
        for (std::size_t i = 0; i < line.tokens.size(); ++i) {
            const Token& token = line.tokens[i];
            if (token.kind == Kind::Operator)
                ++spacesBefore;
            const double left = start + offsets[i] + spacesBefore * space;
            if (token.kind == Kind::Operator)
                ++spacesBefore;
            if (token.kind != Kind::Fraction) {
                layout->runs.push_back(
                    {QPointF(Snap(left, pixelRatio), baseline), token.text, token.kind == Kind::Letter});
                continue;
            }
            // F over m, each centred on the bar by its ink.
            const double thick = std::max(1.0 / pixelRatio, Snap(BarThickMm * pxPerMmY, pixelRatio));
            const double barTop = Snap(BarCentreMm * pxPerMmY - thick / 2, pixelRatio);
            layout->bar = QRectF(Snap(left, pixelRatio), barTop,
                                 Snap(left + barLength, pixelRatio) - Snap(left, pixelRatio), thick);
            const double centre = left + barLength / 2;
            const struct {
                const QString& text;
                double baselineMm;
            } parts[] = {{token.text, NumeratorBaselineMm}, {token.denominator, DenominatorBaselineMm}};
            for (const auto& part : parts) {
                const QString& text = part.text;
                const QRectF ink = letters.boundingRect(text);
                const double x = centre - (ink.left() + ink.right()) / 2;
                layout->runs.push_back(
                    {QPointF(Snap(x, pixelRatio), Snap(part.baselineMm * pxPerMmY, pixelRatio)), text, true});
            }
        }
    }
    layout_ = std::move(layout);
}

void EquationPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The ratio of what is really painted on: the backing store, or the
    // image a grab or render() redirects the painting to.
    const QPaintDevice* target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    const double dpr = target ? target->devicePixelRatioF() : devicePixelRatioF();
    if (!layout_ || layout_->dpiX != logicalDpiX() || layout_->dpiY != logicalDpiY() || layout_->pixelRatio != dpr)
        LayOut(dpr);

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

    const QRect interior = rect().adjusted(Border, Border, -Border, -Border);
    if (interior.isEmpty())
        return;
    painter.fillRect(interior, QColor(Interior));
    painter.setClipRect(interior);
    painter.translate(interior.topLeft());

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
