/*
 * Builds the whole dialog in its constructor: the link is encoded as a picture, sized by the
 * screen's available area and pixel ratio, and stacked between a hint and the link's text with a
 * close button. Two units meet here: the picture is made in device pixels, while the widgets are
 * laid out in logical ones, and the ratio converts between them.
 */
#include "app/sharecodedialog.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "view/qrpicture.h"
#include "view/sharecodesize.h"

namespace vlnoska {

ShareCodeDialog::ShareCodeDialog(const QString& link, const Texts& texts, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("shareCodeDialog"));
    setWindowTitle(texts.title);
    setModal(true);

    // The parent's screen is preferred, as the dialog opens over that window. With no screen at
    // all, 1024 by 768 at ratio 1 stands in, so the sizing still has numbers to work with.
    const QScreen* screen
        = parent != nullptr && parent->screen() != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const double ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;

    // The code at whole device pixels a module, shown one image pixel to a
    // device pixel.
    const QrPicture code(link.toStdString());
    modulePixels_ = ShareCodeSize::ModulePixels(code.SideModules(), available.width(), available.height(), ratio);
    const PixelBuffer pixels = code.Pixels(modulePixels_);
    QImage image(pixels.Width(), pixels.Height(), QImage::Format_RGB32);
    // The source offset counts pixels but the length counts bytes, 4 for each RGB32 pixel: at
    // width 300, row 2 starts at element 600 and copies 1200 bytes.
    for (int y = 0; y < pixels.Height(); ++y)
        std::memcpy(image.scanLine(y),
                    pixels.Pixels().data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.Width()),
                    static_cast<std::size_t>(pixels.Width()) * 4);
    // Without this Qt would take image pixels for logical ones and enlarge the code: at ratio 2 an
    // image 600 pixels wide has to take up 300 logical pixels.
    image.setDevicePixelRatio(ratio);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(ShareCodeSize::SideMargin, ShareCodeSize::SideMargin, ShareCodeSize::SideMargin,
                               ShareCodeSize::SideMargin);
    auto* hint = new QLabel(texts.hint, this);
    hint->setObjectName(QStringLiteral("shareCodeHint"));
    hint->setTextFormat(Qt::PlainText);
    hint->setAlignment(Qt::AlignHCenter);
    // Texts large enough to read off a projector.
    QFont large = hint->font();
    large.setPixelSize(ShareCodeSize::TextPixels);
    hint->setFont(large);
    layout->addWidget(hint);

    code_ = new QLabel(this);
    code_->setObjectName(QStringLiteral("shareCode"));
    code_->setPixmap(QPixmap::fromImage(image));
    code_->setAlignment(Qt::AlignCenter);
    code_->setAccessibleName(texts.hint);
    code_->setAccessibleDescription(link);
    layout->addWidget(code_, 0, Qt::AlignHCenter);

    // The link beneath, large enough to read off a projector, wrapped
    // anywhere (an address has no spaces), to select and copy.
    link_ = new QPlainTextEdit(link, this);
    link_->setObjectName(QStringLiteral("shareLink"));
    link_->setReadOnly(true);
    link_->setFrameShape(QFrame::NoFrame);
    link_->setWordWrapMode(QTextOption::WrapAnywhere);
    link_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    link_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    link_->setTabChangesFocus(true);
    QTextOption centred(Qt::AlignHCenter);
    centred.setWrapMode(QTextOption::WrapAnywhere);
    link_->document()->setDefaultTextOption(centred);
    QFont font = link_->font();
    font.setPixelSize(ShareCodeSize::TextPixels);
    link_->setFont(font);
    // The picture's width in logical pixels, so the link wraps within the code's edges. It must be
    // set before the line count below, which reads width().
    link_->setFixedWidth(static_cast<int>(pixels.Width() / ratio));
    const QFontMetrics metrics(font);
    // The text's width on a single line, divided by the usable width, rounded down, plus one. A
    // link 1000 wide in a field of 308 gives 1000 / 300 + 1 = 4 lines. The scroll bars are off, so
    // the height has to hold all lines; max() keeps the divisor above zero.
    const int lines = metrics.horizontalAdvance(link) / std::max(1, link_->width() - 8) + 1;
    link_->setFixedHeight(lines * metrics.lineSpacing() + 8);
    link_->setAccessibleName(link);
    layout->addWidget(link_, 0, Qt::AlignHCenter);

    close_ = new QPushButton(texts.close, this);
    close_->setObjectName(QStringLiteral("shareCodeClose"));
    close_->setDefault(true);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close_, 0, Qt::AlignHCenter);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    close_->setFocus(Qt::OtherFocusReason);
}

} // namespace vlnoska
