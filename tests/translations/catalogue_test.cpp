/*
 * Tests the translation sources (.ts) and the catalogues compiled from them, language by language.
 * ReadTs turns a .ts file into a flat list of messages, which the parameterised tests walk;
 * Updated makes a scratch copy that lupdate has refreshed, so new and dropped texts show up as
 * differences from the committed file. Catalogue::Read and QTranslator then read the same embedded
 * bytes, and their answers are compared text by text and count by count. The last test does the
 * same for the plural rules alone, over the rule catalogues.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "view/builtincatalogues.h"
#include "view/catalogue.h"

// The catalogues as a translator and Qt see them: every text of the program
// has a finished translation in every language (lupdate finds the texts in
// the sources), and Qt's own reader of the compiled catalogues gives the same
// translation as ours for every text and count.
namespace vlnoska {

// Declared outside the unnamed namespace so that it has external linkage and can be defined in
// another source file.
std::span<const EmbeddedCatalogue> RuleCatalogues();

namespace {

struct TsMessage {
    QString context;
    QString source;
    bool numerus = false;
    QString type; // "unfinished", "vanished", "obsolete" or empty
    // One entry for a plain text, one per plural form, in file order, when numerus is set.
    QStringList forms;
};

// The messages of a .ts file.
std::vector<TsMessage> ReadTs(const QString& path, QString* language = nullptr)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<TsMessage> messages;
    QString context;
    // atEnd() also turns true on malformed XML, so the loop ends there with the messages read so
    // far; the hasError check below tells the two endings apart.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"TS") {
            if (language != nullptr)
                *language = xml.attributes().value("language").toString();
        } else if (xml.name() == u"name") {
            // The context's name comes before its messages and holds for each of them until the
            // next name is read.
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            TsMessage message;
            message.context = context;
            message.numerus = xml.attributes().value("numerus") == u"yes";
            // Stops at the message's end tag. Each branch must consume its child element whole, or
            // the loop would end early at the child's end tag.
            while (xml.readNextStartElement()) {
                if (xml.name() == u"source") {
                    message.source = xml.readElementText();
                } else if (xml.name() == u"translation") {
                    // Taken before any text is read: reading moves the reader off the start tag
                    // that carries the attribute.
                    message.type = xml.attributes().value("type").toString();
                    if (message.numerus) {
                        while (xml.readNextStartElement())
                            message.forms.append(xml.readElementText());
                    } else {
                        // An empty translation still adds one empty string, so a plain text always
                        // has exactly one form here.
                        message.forms.append(xml.readElementText());
                    }
                } else {
                    xml.skipCurrentElement();
                }
            }
            messages.push_back(message);
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

QStringList Languages()
{
    return QString::fromUtf8(VLNOSKA_LANGUAGES).split(u',');
}

QString CataloguePath(const QString& language)
{
    return QStringLiteral(VLNOSKA_CATALOGUE_DIR "/vlnoska_") + language + QStringLiteral(".ts");
}

// The placeholders of a text, %1 to %9 and %n, each once, in order: "%1 %n".
std::string Placeholders(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("%[1-9n]"));
    QStringList found;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
        found.append(match.captured());
    // Sorting lets a translation reorder its placeholders: "%2 of %1, %n" and "%n: %1, %2" both
    // give "%1 %2 %n".
    found.sort();
    found.removeDuplicates();
    return found.join(u' ').toStdString();
}

std::string Name(const TsMessage& m)
{
    return (m.context + QStringLiteral(" / \"") + m.source.left(60) + QStringLiteral("\"")).toStdString();
}

// Empty both when no embedded catalogue has the language and when Catalogue::Read refuses its
// bytes.
std::optional<Catalogue> Builtin(const QString& language)
{
    for (const EmbeddedCatalogue& embedded : BuiltinCatalogues())
        if (QString::fromUtf8(embedded.language.data(), static_cast<qsizetype>(embedded.language.size())) == language)
            return Catalogue::Read(embedded.qm);
    return std::nullopt;
}

// Every language of the program: its catalogue brought up to date with the
// sources by lupdate, as the update target does, into a copy; a text the
// catalogue lacks comes back unfinished, a text no longer in the program is
// dropped.
class Catalogues : public ::testing::TestWithParam<QString> {
protected:
    std::vector<TsMessage> Updated()
    {
        const QString language = GetParam();
        EXPECT_TRUE(folder_.isValid());
        const QString copy = folder_.filePath(QStringLiteral("vlnoska_") + language + QStringLiteral(".ts"));
        // QFile::copy does not overwrite, so Updated can be called only once per test; each test
        // has its own fixture and folder.
        EXPECT_TRUE(QFile::copy(CataloguePath(language), copy));
        QFile options(QStringLiteral(VLNOSKA_LUPDATE_OPTIONS));
        EXPECT_TRUE(options.open(QIODevice::ReadOnly));
        // One option per line; without SkipEmptyParts a newline at the end would become an empty
        // argument.
        QStringList arguments = QString::fromUtf8(options.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // The English catalogue holds only the texts with a count; the other texts are already
        // English in the sources.
        if (language == u"en")
            arguments << QStringLiteral("-pluralonly");
        // The "@" makes lupdate read the list of source files from the named file.
        arguments << QStringLiteral("-target-language") << language << QStringLiteral("@" VLNOSKA_TEXT_SOURCES)
                  << QStringLiteral("-ts") << copy;
        QProcess lupdate;
        lupdate.start(QStringLiteral(VLNOSKA_LUPDATE), arguments);
        // Also false when lupdate could not be started.
        EXPECT_TRUE(lupdate.waitForFinished(60000));
        EXPECT_EQ(lupdate.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
        return ReadTs(copy);
    }

    QTemporaryDir folder_;
};

INSTANTIATE_TEST_SUITE_P(Languages, Catalogues, ::testing::ValuesIn(Languages()),
                         [](const auto& param) { return param.param.toStdString(); });

TEST_P(Catalogues, EveryTextOfTheProgramHasAFinishedTranslation)
{
    const std::vector<TsMessage> updated = Updated();
    // With no messages the loops below would pass without checking anything.
    ASSERT_FALSE(updated.empty());
    for (const TsMessage& m : updated) {
        EXPECT_TRUE(m.type.isEmpty()) << Name(m) << " is " << m.type.toStdString() << " in vlnoska_"
                                      << GetParam().toStdString()
                                      << ".ts: translate it there (cmake --build build --target "
                                         "vlnoska_update_catalogues adds new texts)";
        for (const QString& form : m.forms)
            EXPECT_FALSE(form.isEmpty()) << Name(m) << " has an empty translation";
    }
    // The committed catalogue holds nothing the program no longer has.
    QSet<QString> current;
    // The separator keeps context and source apart: "A" with "BC" and "AB" with "C" give different
    // keys.
    for (const TsMessage& m : updated)
        current.insert(m.context + u'\x04' + m.source);
    // Reads the committed file, not the refreshed copy, from which the dropped texts are already
    // gone.
    for (const TsMessage& m : ReadTs(CataloguePath(GetParam())))
        EXPECT_TRUE(current.contains(m.context + u'\x04' + m.source))
            << Name(m) << " is no longer a text of the program: run the target vlnoska_update_catalogues";
}

TEST_P(Catalogues, TranslationsKeepTheirPlaceholdersAndPluralForms)
{
    QString language;
    const std::vector<TsMessage> messages = ReadTs(CataloguePath(GetParam()), &language);
    EXPECT_EQ(language, GetParam()) << "the catalogue's language attribute";
    const std::optional<Catalogue> compiled = Builtin(GetParam());
    ASSERT_TRUE(compiled);
    // As many forms as the language's rule tells apart.
    int ruleForms = 0;
    // Forms are numbered from 0, so the highest number plus one is their count: Czech gives 0 for
    // 1, 1 for 3 and 2 for 5, hence 3 forms.
    for (int n = 0; n < 1000; ++n)
        ruleForms = std::max(ruleForms, compiled->PluralForm(n) + 1);
    for (const TsMessage& m : messages) {
        // A text with a count is marked as one (VLNOSKA_COUNTED_TEXT), or its
        // count would take one form in every language ("2 kroků").
        EXPECT_EQ(m.numerus, m.source.contains(QStringLiteral("%n")))
            << Name(m) << ": a text with %n is declared with VLNOSKA_COUNTED_TEXT, and only such a text";
        if (m.numerus) {
            EXPECT_EQ(m.forms.size(), ruleForms) << Name(m);
        } else {
            EXPECT_EQ(m.forms.size(), 1) << Name(m);
        }
        // Checked form by form, so a singular must keep its %n too: "%n run", not "one run".
        for (const QString& form : m.forms)
            EXPECT_EQ(Placeholders(form), Placeholders(m.source))
                << Name(m) << ": the translation \"" << form.toStdString() << "\" has other placeholders";
    }
}

TEST_P(Catalogues, QtReadsTheSameTranslationsAsTheProgram)
{
    const QString language = GetParam();
    const EmbeddedCatalogue* embedded = nullptr;
    for (const EmbeddedCatalogue& e : BuiltinCatalogues())
        if (QString::fromUtf8(e.language.data(), static_cast<qsizetype>(e.language.size())) == language)
            embedded = &e;
    ASSERT_NE(embedded, nullptr);
    QTranslator qt;
    // QTranslator does not copy the data; the embedded bytes have to outlive it.
    ASSERT_TRUE(qt.load(embedded->qm.data(), static_cast<int>(embedded->qm.size())));
    const std::optional<Catalogue> ours = Catalogue::Read(embedded->qm);
    ASSERT_TRUE(ours);
    std::size_t compared = 0;
    for (const TsMessage& m : ReadTs(CataloguePath(language))) {
        const QByteArray context = m.context.toUtf8(), source = m.source.toUtf8();
        for (int n : {-1, 0, 1, 2, 3, 4, 5, 11, 21, 22, 101, 257, 1000}) {
            // QTranslator returns the chosen form with %n still in it, as Find does, so the raw
            // texts can be compared. A plain text is asked for with -1, Qt's value for no count.
            const QString theirs = qt.translate(context.constData(), source.constData(), nullptr, m.numerus ? n : -1);
            const std::string* mine = m.numerus ? ours->Find(m.context.toStdString(), m.source.toStdString(), n)
                                                : ours->Find(m.context.toStdString(), m.source.toStdString());
            ASSERT_NE(mine, nullptr) << Name(m);
            EXPECT_EQ(*mine, theirs.toStdString()) << Name(m) << ", " << n;
            ++compared;
        }
    }
    EXPECT_GT(compared, 0u);
    // Finds what the loop cannot: a compiled text that the .ts file does not have.
    EXPECT_EQ(ours->Size(), ReadTs(CataloguePath(language)).size()) << "every text of the catalogue compiled";
}

TEST(PluralRules, OursTellTheFormsApartAsQtDoesInEveryLanguage)
{
    // Each rule catalogue translates its one text by the form's number.
    for (const EmbeddedCatalogue& embedded : RuleCatalogues()) {
        const std::string language(embedded.language);
        QTranslator qt;
        ASSERT_TRUE(qt.load(embedded.qm.data(), static_cast<int>(embedded.qm.size()))) << language;
        const std::optional<Catalogue> ours = Catalogue::Read(embedded.qm);
        ASSERT_TRUE(ours) << language;
        for (int n = 0; n <= 1200; ++n) {
            // The translation is the form's number itself, such as "2", so Qt's choice of form can
            // be read directly.
            const QString theirs = qt.translate("Plural", "%n forms", nullptr, n);
            EXPECT_EQ(std::to_string(ours->PluralForm(n)), theirs.toStdString()) << language << ", " << n;
            // The first mismatch ends the whole test, the remaining languages included, instead of
            // reporting up to 1201 counts for each.
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

} // namespace
} // namespace vlnoska
