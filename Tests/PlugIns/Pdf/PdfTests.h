#pragma once

// For the tests of the PDF actions: files made by a small script, and what the standard tools read in them.

#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "Support/Folders.h"
#include "Support/Shell.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Quillax::Test {

/// Writes a PDF file by the description that MakePdf.py takes.
inline void MakePdf(const TScratchFolder& folder, const QString& name, const QString& json)
{
    ShellOutput("/usr/bin/python3 " + ShellWord(SourcePath("Tests/PlugIns/Pdf/MakePdf.py")) + ' ' +
                ShellWord(folder / name) + ' ' + ShellWord(json));
}

/// Pages with these texts, each on a line of its own.
inline void MakePages(const TScratchFolder& folder, const QString& name, const QStringList& texts)
{
    QJsonArray pages;
    for (const QString& text : texts)
        pages.append(QJsonObject{{"text", text}});
    MakePdf(folder, name, QString::fromUtf8(QJsonDocument(QJsonObject{{"pages", pages}}).toJson()));
}

/// What `qpdf --json` makes of the file.
inline QJsonObject QpdfJson(const QString& file)
{
    return QJsonDocument::fromJson(ShellOutput("qpdf --json " + ShellWord(file)).toUtf8()).object();
}

/// qpdf's verdict, which must be that it found no errors.
inline QString QpdfCheck(const QString& file)
{
    return Shell("qpdf --check " + ShellWord(file) + " 2>&1").Output;
}

struct TWordBox {
    int Page; ///< From 1.
    QString Word;
    double X, Y;
    double Right, Bottom;
};

/// Every word that pdftotext finds, with its corners on the displayed page.
inline std::vector<TWordBox> WordBoxes(const QString& file)
{
    const QString html = ShellOutput("pdftotext -bbox " + ShellWord(file) + " -");
    std::vector<TWordBox> words;
    int page = 0;
    for (const QString& line : html.split(u'\n')) {
        if (line.contains("<page "))
            ++page;
        const qsizetype start = line.indexOf("<word ");
        if (start < 0)
            continue;
        const auto attribute = [&](const QString& name) {
            const qsizetype at = line.indexOf(name + "=\"", start) + name.size() + 2;
            return line.mid(at, line.indexOf(u'"', at) - at).toDouble();
        };
        const qsizetype textAt = line.indexOf(u'>', start) + 1;
        words.push_back({page, line.mid(textAt, line.indexOf("</word>") - textAt), attribute("xMin"), attribute("yMin"),
                         attribute("xMax"), attribute("yMax")});
    }
    return words;
}

inline QString PdfText(const QString& file)
{
    return ShellOutput("pdftotext -enc UTF-8 " + ShellWord(file) + " -");
}

inline int PageCount(const QString& file)
{
    return ShellOutput("pdfinfo " + ShellWord(file)).section("Pages:", 1).trimmed().section(u'\n', 0, 0).toInt();
}

/// Stops the action, and in a second run terminates it, as soon as it has started: the run fails as stopped, reports
/// no success and runs nothing after it, and `output`, which holds "old output", keeps it.
inline void ExpectAStopOrATerminateKeeps(const TNode& action, const QString& description, const TScratchFolder& folder,
                                         const QString& output)
{
    for (const bool terminate : {false, true}) {
        auto run = Prepare(action, Step("After"));
        run.Start().AwaitAction(description);
        terminate ? run.Terminate() : run.Stop();
        // A signal that comes before the work has begun fails the action before it, in the engine's words.
        const QString errors = run.Errors();
        EXPECT_TRUE(run.Failed() && (errors.contains("Stopped.") || errors.contains("Stop signalled.")))
            << run.Transcript().toStdString();
        EXPECT_EQ(run.Lines(TStatusTag::Success), QStringList());
        EXPECT_EQ(run.Steps(), "");
        EXPECT_EQ(folder.Read(output), "old output");
    }
}

} // namespace Quillax::Test
