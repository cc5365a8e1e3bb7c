#pragma once

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/datamenu.h"
#include "platform/core/strtofloat.h"
#include "tests/app/formfixture.h"
#include "tools/simcli.h"
#include "view/rundata.h"

// The window with its chart's and spring's menus, the save and print dialogs
// replaced by choices the test makes, and the errors collected instead of shown.
namespace vlnoska::test {

inline std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

inline std::string ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<cannot read " + path.toStdString() + ">";
    return file.readAll().toStdString();
}

// A CSV file the window saved, its lines ended by "\n" for comparing: the
// file itself must end every line as the system's files do (CR LF on
// Windows, LF elsewhere, see FileLineEnd).
inline std::string ReadCsv(const QString& path)
{
    std::string text = ReadAll(path);
    const std::string end(FileLineEnd());
    std::string lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1) {
        const std::size_t start = at + 1 - end.size();
        EXPECT_TRUE(at + 1 >= end.size() && text.compare(start, end.size(), end) == 0)
            << "a line of " << path.toStdString() << " does not end as the system's files do";
        lines += text.substr(from, at + 1 - end.size() - from) + "\n";
    }
    return lines + text.substr(from);
}

// The rows vlnoska-sim writes for the inputs: step, t, x (its v left out).
inline std::vector<std::vector<std::string>> SimRows(const std::string& m, const std::string& k, const std::string& x,
                                                     int steps)
{
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> args{"--steps", std::to_string(steps), m, k, x};
    EXPECT_EQ(RunSimCli(args, out, err), 0) << err.str();
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : Split(out.str(), "\n")) {
        if (line.empty() || line.starts_with("step"))
            continue;
        std::vector<std::string> fields = Split(line, ",");
        fields.pop_back();
        rows.push_back(fields);
    }
    return rows;
}

// The objects of a PDF file that are pages, and the first page's box.
struct PdfPages {
    int count = 0;
    double width = 0; // points
    double height = 0;
};

inline PdfPages ReadPdfPages(const std::string& pdf)
{
    PdfPages pages;
    const QString text = QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size()));
    pages.count = static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
    const QRegularExpressionMatch box
        = QRegularExpression(
              QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"))
              .match(text);
    if (box.hasMatch()) {
        pages.width = box.captured(3).toDouble() - box.captured(1).toDouble();
        pages.height = box.captured(4).toDouble() - box.captured(2).toDouble();
    }
    return pages;
}

class DataMenuTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        // The window is the active one, as when a user works in it: its
        // shortcuts apply.
        QApplication::setActiveWindow(&Form());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
        Form().SetErrorReporter([this](const std::string& message) { errors_.push_back(message); });
        Menu().SetFileChooser([this](DataMenu::FileKind kind) -> std::optional<DataMenu::FileChoice> {
            kinds_.push_back(kind);
            if (chosen_.path.isEmpty())
                return std::nullopt;
            return chosen_;
        });
        Menu().SetPrinterChooser([this](QPrinter& printer) {
            ++printerDialogs_;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(Path("chart.pdf"));
            return true;
        });
        separator_ = DecimalSeparator();
    }

    void TearDown() override
    {
        SetDecimalSeparator(separator_);
        FormTest::TearDown();
    }

    DataMenu& Menu() { return Form().GetDataMenu(); }
    QString Path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

    // What the save dialog will choose next.
    void Choose(const QString& path, bool plainCsv = false) { chosen_ = {path, plainCsv}; }

    // One run through the window's fields and buttons, stopped after `steps`.
    void Run(const QString& m, const QString& k, const QString& x, int steps)
    {
        Type(Form().Edit1, m);
        Type(Form().Edit2, k);
        Type(Form().Edit4, x);
        RunSteps(steps);
    }

    // The two runs every data test compares with vlnoska-sim.
    void RunTwo()
    {
        Run(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("15"), 5);
        Run(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("-4"), 7);
    }

    // Checks text written in `fieldSeparator` and `decimal` against
    // vlnoska-sim's rows of the two runs, value for value.
    static void ExpectSimsRows(const std::string& text, const std::string& fieldSeparator, const std::string& decimal)
    {
        const std::vector<std::string> lines = Split(text, "\n");
        ASSERT_EQ(lines.size(), 1u + 5u + 7u + 1u); // header, rows, the empty rest after the last "\n"
        std::string header;
        for (const char* name : {"run", "m", "k", "x0", "step", "t"})
            header += std::string(name) + fieldSeparator;
        EXPECT_EQ(lines[0], header + "x");
        EXPECT_EQ(lines.back(), "");
        const auto first = SimRows("1", "1", "15", 5);
        const auto second = SimRows("2", "3", "-4", 7);
        for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
            SCOPED_TRACE(lines[i]);
            std::vector<std::string> fields = Split(lines[i], fieldSeparator);
            ASSERT_EQ(fields.size(), 7u);
            for (std::string& field : fields) {
                if (decimal != ".") {
                    EXPECT_EQ(field.find('.'), std::string::npos);
                    if (const std::size_t at = field.find(decimal); at != std::string::npos)
                        field.replace(at, decimal.size(), ".");
                }
            }
            const bool isFirst = i <= 5;
            const std::vector<std::string> inputs = isFirst ? std::vector<std::string>{"1", "1", "1", "15"}
                                                            : std::vector<std::string>{"2", "2", "3", "-4"};
            EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.begin() + 4), inputs);
            const auto& sim = isFirst ? first[i - 1] : second[i - 6];
            EXPECT_EQ(std::vector<std::string>(fields.begin() + 4, fields.end()), sim);
        }
    }

    QTemporaryDir folder_;
    DataMenu::FileChoice chosen_;
    std::vector<DataMenu::FileKind> kinds_;
    std::vector<std::string> errors_;
    int printerDialogs_ = 0;
    std::string separator_;
};

} // namespace vlnoska::test
