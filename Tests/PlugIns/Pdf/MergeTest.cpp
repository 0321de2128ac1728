/*
 * Merges two PDF files and reads the result with qpdf and pdftotext, to see that pages, bookmarks,
 * links and form fields arrive and point to the right pages. Merge builds the action for a.pdf and
 * b.pdf, while Bookmarks, LinkTargets and FieldNames reduce qpdf's JSON to one-line strings that
 * can be compared whole. The remaining tests write over an input, fill the disk, stop the run or
 * give unusable files, and check what is left in the folder.
 */
#include "PlugIns/Pdf/PdfTests.h"

namespace Quillax::Test {
namespace {

// Both files have a field called "name", with the values "first" and "second", so that merging
// them makes the clash that RenameLikeNameFields is about.
const char* const FirstFile =
    R"({"pages": [{"text": "alpha one"}, {"text": "alpha two"}, {"text": "alpha three"}],
        "fields": [{"name": "name", "value": "first"}]})";
// Its two pages follow the three of the first file and become pages 4 and 5, so the link from 1 to
// 2 must end as 4>5. Links and bookmarks come both by name and by page, because the two kinds of
// target have to survive alike.
const char* const SecondFile =
    R"({"pages": [{"text": "beta one"}, {"text": "beta two"}],
        "fields": [{"name": "name", "value": "second", "page": 2}],
        "links": [{"page": 1, "to": 2, "named": true}, {"page": 2, "to": 1}],
        "outlines": [{"title": "Chapter", "page": 1, "kids": [{"title": "Section", "page": 2, "named": true}]},
                     {"title": "End", "page": 2}]})";

// One flag switches the three options together. A test that needs a single one turns it on
// afterwards with Set.
TNode Merge(const TScratchFolder& folder, const QString& output, bool options = true)
{
    return Action("action.pdf.merge", {{"PDFFile1", folder / "a.pdf"},
                                       {"PDFFile2", folder / "b.pdf"},
                                       {"OutputPDFFile", folder / output},
                                       {"IncludeOutlines", options},
                                       {"IncludeFormFields", options},
                                       {"RenameLikeNameFields", options}});
}

/// Title and page of each bookmark, depth first: "Chapter:4 Section:5 End:5".
QString Bookmarks(const QJsonArray& outlines)
{
    QStringList marks;
    for (const QJsonValue& outline : outlines) {
        marks << outline["title"].toString() + ':' + QString::number(outline["destpageposfrom1"].toInt());
        // Children follow their parent at once. An empty result is skipped, since joining it would
        // leave a double space.
        if (const QString kids = Bookmarks(outline["kids"].toArray()); !kids.isEmpty())
            marks << kids;
    }
    return marks.join(u' ');
}

/// Where each link goes: "4>5" for a link on page 4 to page 5.
QString LinkTargets(const QString& file)
{
    // Two keys are enough: "pages" gives the page order, "qpdf" the objects that the pages refer
    // to.
    const QJsonObject json =
        QJsonDocument::fromJson(ShellOutput("qpdf --json --json-key=pages --json-key=qpdf " + ShellWord(file)).toUtf8())
            .object();
    // The second element of the "qpdf" array holds the objects, under keys made of "obj:" and the
    // reference.
    const QJsonObject objects = json["qpdf"].toArray()[1].toObject();
    // An unknown reference gives an empty object, so the lookups that follow find nothing instead
    // of failing.
    const auto object = [&](const QString& reference) { return objects["obj:" + reference]["value"].toObject(); };
    // Maps the reference of a page object to its number, counted from 1.
    QMap<QString, int> pageNumbers;
    const QJsonArray pages = json["pages"].toArray();
    for (int index = 0; index < pages.size(); ++index)
        pageNumbers[pages[index]["object"].toString()] = index + 1;
    QStringList links;
    // A target that is not a page of this file gets the number 0. So does a /Dest that is still a
    // name, as it has no first element. Either would show as "4>0" and fail the comparison.
    for (int index = 0; index < pages.size(); ++index)
        for (const QJsonValue annotation : object(pages[index]["object"].toString())["/Annots"].toArray())
            if (const QJsonObject link = object(annotation.toString()); link["/Subtype"] == "/Link")
                links << QString("%1>%2").arg(index + 1).arg(pageNumbers.value(link["/Dest"][0].toString()));
    return links.join(u' ');
}

QString FieldNames(const QJsonObject& json)
{
    // Each field becomes name=value@page, without the "u:" that qpdf puts before text strings.
    QStringList names;
    for (const QJsonValue& field : json["acroform"]["fields"].toArray())
        names << field["fullname"].toString() + '=' + field["value"].toString().remove("u:") + '@' +
                     QString::number(field["pageposfrom1"].toInt());
    // Sorting makes the result independent of the order of the fields in the file.
    names.sort();
    return names.join(u' ');
}

TEST(PdfMerge, KeepsPagesBookmarksAndFieldsOfBothFiles)
{
    const TScratchFolder folder;
    MakePdf(folder, "a.pdf", FirstFile);
    MakePdf(folder, "b.pdf", SecondFile);
    const auto run = RunActions(Merge(folder, "out.pdf"));
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(run.Lines(TStatusTag::Success), QStringList{"Merged documents"});

    EXPECT_THAT(QpdfCheck(folder / "out.pdf"), HasText("No syntax or stream encoding errors"));
    const QJsonObject json = QpdfJson(folder / "out.pdf");
    EXPECT_EQ(json["pages"].toArray().size(), 5);
    EXPECT_EQ(Bookmarks(json["outlines"].toArray()), "Chapter:4 Section:5 End:5");
    // The second field was on page 2 of its file and is now on 3 + 2 = 5. Its name gets a suffix,
    // while the first keeps its own.
    EXPECT_EQ(FieldNames(json), "name=first@1 name_2=second@5");
    // A link by name goes to its page as well as one that names the page.
    EXPECT_EQ(LinkTargets(folder / "out.pdf"), "4>5 5>4");
    // The fields show their values on their pages.
    EXPECT_EQ(PdfText(folder / "out.pdf").simplified(),
              "alpha one first alpha two alpha three beta one beta two second");
}

TEST(PdfMerge, WithoutItsOptionsLeavesOutBookmarksAndFields)
{
    const TScratchFolder folder;
    MakePdf(folder, "a.pdf", FirstFile);
    MakePdf(folder, "b.pdf", SecondFile);
    ASSERT_THAT(RunActions(Merge(folder, "out.pdf", false)), Succeeds());
    const QJsonObject json = QpdfJson(folder / "out.pdf");
    EXPECT_EQ(json["pages"].toArray().size(), 5);
    EXPECT_TRUE(json["outlines"].toArray().isEmpty());
    EXPECT_TRUE(json["acroform"]["fields"].toArray().isEmpty());
    EXPECT_THAT(QpdfCheck(folder / "out.pdf"), HasText("No syntax or stream encoding errors"));
    // Links belong to the pages, so they must work even with the options off.
    EXPECT_EQ(LinkTargets(folder / "out.pdf"), "4>5 5>4");

    // Fields of one name stay under that name unless renaming is asked for.
    const auto fields = Merge(folder, "fields.pdf", false).Set("IncludeFormFields", true);
    ASSERT_THAT(RunActions(fields), Succeeds());
    EXPECT_EQ(FieldNames(QpdfJson(folder / "fields.pdf")), "name=first@1 name=second@5");
}

TEST(PdfMerge, ReplacesTheFirstFileWhenItIsTheOutput)
{
    const TScratchFolder folder;
    MakePages(folder, "a.pdf", {"one"});
    MakePages(folder, "b.pdf", {"two"});
    // The output is also the first input. Its page has to be read before the file is replaced, or
    // "one" would be missing.
    ASSERT_THAT(RunActions(Merge(folder, "a.pdf")), Succeeds());
    EXPECT_EQ(PdfText(folder / "a.pdf").simplified(), "one two");
    EXPECT_EQ(In(folder, "ls"), "a.pdf\nb.pdf");
}

TEST(PdfMerge, LeavesTheFirstFileWholeWhenTheDiskIsFull)
{
    const TScratchFolder folder;
    RunSandboxed(folder, [&] {
        // The disk has room for the one-page file but not for the merged result of 201 pages. The
        // second input is made outside it, so that the merge is what runs out of space.
        MountSmallDisk(folder / "disk", 24 * 1024);
        MakePages(folder, "disk/a.pdf", {"one"});
        QStringList many;
        for (int page = 0; page < 200; ++page)
            many << "page " + QString::number(page);
        MakePages(folder, "b.pdf", many);
        const std::string before = folder.Read("disk/a.pdf");
        const auto merge = Action("action.pdf.merge", {{"PDFFile1", folder / "disk/a.pdf"},
                                                       {"PDFFile2", folder / "b.pdf"},
                                                       {"OutputPDFFile", folder / "disk/a.pdf"}});
        // The merge runs twice, once for each part of the message. The second run also shows that
        // the first left the input readable.
        EXPECT_THAT(RunActions(merge), FailsWith("Error merging PDF files: "));
        EXPECT_THAT(RunActions(merge), FailsWith("No space left on device"));
        EXPECT_EQ(folder.Read("disk/a.pdf"), before);
        EXPECT_EQ(In(folder, "ls disk"), "a.pdf");
    });
}

TEST(PdfMerge, SaysItMergedOnlyOnceTheOutputIsInPlace)
{
    const TScratchFolder folder;
    MakePages(folder, "a.pdf", {"one"});
    MakePages(folder, "b.pdf", {"two"});
    // The folder "missing" does not exist, so the output cannot be put in place, and no success
    // line may have been written by then.
    const auto run = RunActions(Merge(folder, "missing/out.pdf"));
    EXPECT_THAT(run, FailsWith("Error merging PDF files: "));
    EXPECT_EQ(run.Lines(TStatusTag::Success), QStringList());
    EXPECT_EQ(In(folder, "ls"), "a.pdf\nb.pdf");
}

TEST(PdfMerge, AStopOrATerminateEndsTheMergeAndKeepsTheOldOutput)
{
    const TScratchFolder folder{{"out.pdf", "old output"}};
    QStringList texts;
    // The file is given as both inputs, making 4000 pages, so that the merge is still at work when
    // the signal comes.
    for (int page = 1; page <= 2000; ++page)
        texts << "p" + QString::number(page);
    MakePages(folder, "a.pdf", texts);
    const auto merge =
        Action("action.pdf.merge",
               {{"PDFFile1", folder / "a.pdf"}, {"PDFFile2", folder / "a.pdf"}, {"OutputPDFFile", folder / "out.pdf"}});
    // The helper waits for this description before it sends the signal, so the text must match the
    // action's own exactly. It also expects out.pdf to hold "old output" beforehand.
    ExpectAStopOrATerminateKeeps(
        merge, "PDF Merge Files [ " + folder / "a.pdf" + " + " + folder / "a.pdf" + " => " + folder / "out.pdf" + " ]",
        folder, "out.pdf");
}

TEST(PdfMerge, ReportsMissingAndBrokenFiles)
{
    // The file exists and starts like a PDF, so it gets past the check for a missing file and
    // fails when it is read.
    const TScratchFolder folder{{"broken.pdf", "%PDF-1.4 nothing"}};
    MakePages(folder, "a.pdf", {"one"});
    const auto merge = [&](const QString& second) {
        return RunActions(Action(
            "action.pdf.merge",
            {{"PDFFile1", folder / "a.pdf"}, {"PDFFile2", folder / second}, {"OutputPDFFile", folder / "out.pdf"}}));
    };
    EXPECT_THAT(merge("missing.pdf"), FailsWith("PDF File not found: " + folder / "missing.pdf"));
    // The message says which of the two files could not be read.
    EXPECT_THAT(merge("broken.pdf"), FailsWith("Error merging PDF files: PDF file 2: "));
    // This copy needs a password to open, and the action is given none.
    In(folder, "qpdf --encrypt secret owner 256 -- a.pdf locked.pdf");
    EXPECT_THAT(merge("locked.pdf"), FailsWith("Error merging PDF files: PDF file 2: invalid password"));
    EXPECT_FALSE(folder.Exists("out.pdf"));
    // Here the second file is not named at all, which is reported by the property's title and not
    // by a path.
    EXPECT_THAT(RunActions(Action("action.pdf.merge", {{"PDFFile1", folder / "a.pdf"}})), FailsWith("PDF File 2"));
}

} // namespace
} // namespace Quillax::Test
