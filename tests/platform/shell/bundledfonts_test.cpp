#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/shell/bundledfonts.h"

namespace vlnoska {
namespace {

// The faces the program draws with, each with texts it draws in it: every
// face is the one asked for, not a stand-in, and has a glyph of its own for
// every character (a missing one would draw as an empty box). On Linux
// fontconfig finds them; a Windows build finds them in its `fonts` folder,
// which the test program registers as the programs do.
TEST(BundledFonts, TheProgramsFacesAreFoundWithEveryGlyphTheyDraw)
{
    const struct {
        const char* family;
        bool bold;
        bool italic;
        const char* text;
    } cases[] = {
        // The window's labels, buttons and fields; the error box's texts.
        {"Liberation Sans", false, false,
         "Setup Hmotnost m [kg] Tuhost k [N/m] Poč. výchylka x [m] Start Stop Clear pomalu "
         "'abc' is not a valid floating point value. Out of memory. 0123456789,.-+e"},
        // The chart's title and its axes' titles and tick labels.
        {"Liberation Sans", true, false, "Graf"},
        {"Liberation Sans", false, false, "t [s] x [m] -15 0,25 1e-300"},
        // The equations: letters in italics, signs upright (− is U+2212).
        {"Liberation Serif", false, true, "Fkxamvdt"},
        {"Liberation Serif", false, false, "=−·.+()"},
        // The default face of menus and dialogs.
        {"DejaVu Sans", false, false, "Copy data Save picture as PNG… Print…"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(std::string(c.family) + (c.bold ? " bold" : "") + (c.italic ? " italic" : "") + ": " + c.text);
        QFont font{QString::fromLatin1(c.family)};
        font.setPixelSize(12);
        font.setBold(c.bold);
        font.setItalic(c.italic);
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), QString::fromLatin1(c.family));
        EXPECT_EQ(info.bold(), c.bold);
        EXPECT_EQ(info.italic(), c.italic);
        const QFontMetrics metrics(font);
        for (const char32_t ch : text.toUcs4())
            EXPECT_TRUE(metrics.inFontUcs4(ch)) << "U+" << std::hex << static_cast<unsigned>(ch);
    }
}

// The application's default font (menus, dialogs, the error box): the
// system's own where the platform has fonts of its own (fontconfig's on Linux,
// Windows' own on its desktop), and DejaVu Sans, the default sans face of
// Debian's fontconfig, where it knows none: the offscreen platform on Windows,
// whose font database holds only the fonts shipped beside the program.
TEST(BundledFonts, TheDefaultFaceIsTheSystemsOrDejaVuSans)
{
    const QString family = QFontInfo(QGuiApplication::font()).family();
#ifdef _WIN32
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        EXPECT_EQ(family, QStringLiteral("DejaVu Sans"));
        return;
    }
#endif
    EXPECT_EQ(family, QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family());
}

// A folder's TrueType and OpenType files are registered, whatever else is in
// it; a file that is not a font is passed over, and a missing folder gives 0.
TEST(BundledFonts, RegistersTheFontFilesOfAFolder)
{
    EXPECT_EQ(RegisterFonts(QStringLiteral("/no/such/folder")), 0);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QFile::copy(QStringLiteral(VLNOSKA_TEST_FONT), folder.filePath(QStringLiteral("face.ttf"))));
    for (const char* name : {"broken.ttf", "notes.txt"}) {
        QFile other(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("not a font");
    }
    const QFont before = QGuiApplication::font();
    EXPECT_EQ(RegisterFonts(folder.path()), 1);
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")));
    // The default font stays as it was: the database was not empty.
    EXPECT_EQ(QGuiApplication::font(), before);
}

} // namespace
} // namespace vlnoska
