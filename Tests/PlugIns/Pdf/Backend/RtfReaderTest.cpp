/*
 * Feeds short RTF texts to the reader and checks the document it builds: its text, character
 * formats, paragraphs, tables and pictures. Each document lives only for the length of one call on
 * the GUI thread, so the checks run there as callbacks or copy out what they need. Expected sizes
 * follow from RTF's units: twips, of which 1440 make an inch and 20 a point, and half-points for
 * fonts.
 */
#include "PlugIns/Pdf/Backend/GuiThread.h"
#include "PlugIns/Pdf/Backend/RtfReader.h"
#include "Support/Test.h"

#include <QBuffer>
#include <QTextFrame>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace Quillax::Test {
namespace {

/// Reads the text on the thread where text may be laid out, and lets `inspect` look at the document there.
void Read(const std::string& rtf, const std::function<void(QTextDocument&)>& inspect)
{
    // The callbacks capture locals by reference, so this must not return before they are done. An
    // exception from the reader also has to come through to the caller, where the tests of
    // rejected input expect it.
    OnGuiThread([&] {
        QTextDocument document;
        ReadRichText(QByteArray::fromStdString(rtf), document);
        inspect(document);
    });
}

QString TextOf(const std::string& rtf)
{
    QString text;
    // The raw text keeps the no-break space and the line separator U+2028, which toPlainText would
    // turn into a blank and a newline. Only paragraph ends are made newlines here.
    Read(rtf, [&](QTextDocument& document) { text = document.toRawText().replace(QChar::ParagraphSeparator, u'\n'); });
    return text;
}

/// The character format at the first place where the text has `part`.
QTextCharFormat FormatAt(QTextDocument& document, const QString& part)
{
    // Whole words keep "on" from matching inside "gone" or "mono". Case is ignored and the first
    // match counts, so a test's marker words must be distinct.
    QTextCursor cursor = document.find(part, 0, QTextDocument::FindWholeWords);
    if (cursor.isNull())
        throw Exception("No such text: " + part);
    // A cursor reports the format of the character before it, so it has to stand one past the
    // start of the word.
    cursor.setPosition(cursor.selectionStart() + 1);
    return cursor.charFormat();
}

TEST(RtfReader, ReadsTheTextWithItsEscapesAndSkipsWhatIsNotShown)
{
    const struct {
        std::string Rtf;
        const char* Text;
    } cases[] = {
        {R"({\rtf1 One\par Two})", "One\nTwo"},
        {R"({\rtf1\ansi Caf\'e9 \'93q\'94})", "Café “q”"},
        {R"({\rtf1 \u233?t\u8364?\uc2\u8364??x\uc0\u233 y})", "ét€€xéy"},
        {R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial;}}\f1 \'c4\'e0 \f0 \'c4})", "Да Ä"},
        {R"({\rtf1\ansicpg1251 \'c4\'e0})", "Да"},
        {R"({\rtf1 a\tab b\line c\~d\emdash e\endash f\bullet\lquote g\rquote \ldblquote h\rdblquote})",
         "a\tb\u2028c\u00A0d—e–f•‘g’“h”"},
        {R"({\rtf1 \\ \{ \} x\-y})", "\\ { } xy"},
        {R"({\rtf1{\info{\title Hidden}}{\*\generator Writer;}{\header Top}{\footer Foot}{\*\unknown z}Shown})",
         "Shown"},
        {R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt Link}} {\v hidden}text})", "Link text"},
        {R"({\rtf1 {\pntext 1.\tab}Item})", "1.\tItem"},
        {R"({\rtf1 {\listtext\'95\tab}Bullet})", "•\tBullet"},
        {"\r\n {\\rtf1 after blanks}", "after blanks"},
        {"{\\rtf1 split\r\nword\\\r\nnext}", "splitword\nnext"},
        {R"({\rtf1 cut short)", "cut short"},
    };
    for (const auto& [rtf, text] : cases)
        EXPECT_EQ(TextOf(rtf), QString::fromUtf8(text)) << rtf;
    // Input that does not begin with an RTF header is refused rather than shown as plain text;
    // blanks before the header are allowed, as a case above shows.
    EXPECT_THROW(TextOf("plain text"), Exception);
    EXPECT_THROW(TextOf("{\\html x}"), Exception);
}

TEST(RtfReader, KeepsFontsStylesAndColoursWithinTheirGroups)
{
    // The colour table opens with an empty entry, so \cf1 is red and \cf2 blue. The title has no
    // formatting of its own and takes it from style 1, where \fs40 means 20 points. \pard\plain
    // then drops that style.
    const std::string rtf =
        R"({\rtf1\deff0{\fonttbl{\f0\froman Times New Roman;}{\f1\fmodern Courier New;}})"
        R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
        R"({\stylesheet{\s0 Normal;}{\s1\b\fs40\cf2 Heading;}})"
        R"(\pard\s1 Title\par)"
        R"(\pard\plain\fs20 plain {\b bold {\i both}} {\ul under} {\strike gone} {\f1 mono} {\cf1\highlight2 red})"
        R"( x {\super 2} \b on \b0 off\par})";
    Read(rtf, [](QTextDocument& document) {
        const QTextCharFormat title = FormatAt(document, "Title");
        EXPECT_EQ(title.fontWeight(), QFont::Bold);
        EXPECT_EQ(title.fontPointSize(), 20);
        EXPECT_EQ(title.foreground().color(), QColor(0, 0, 255));

        EXPECT_EQ(FormatAt(document, "plain").fontWeight(), QFont::Normal);
        EXPECT_EQ(FormatAt(document, "plain").fontPointSize(), 10);
        // No \f is in force here, so the font comes from \deff0.
        EXPECT_EQ(FormatAt(document, "plain").fontFamilies().toStringList(), QStringList{"Times New Roman"});
        EXPECT_EQ(FormatAt(document, "bold").fontWeight(), QFont::Bold);
        EXPECT_FALSE(FormatAt(document, "bold").fontItalic());
        EXPECT_TRUE(FormatAt(document, "both").fontItalic());
        EXPECT_EQ(FormatAt(document, "both").fontWeight(), QFont::Bold);
        EXPECT_TRUE(FormatAt(document, "under").fontUnderline());
        EXPECT_TRUE(FormatAt(document, "gone").fontStrikeOut());
        EXPECT_EQ(FormatAt(document, "mono").fontFamilies().toStringList(), QStringList{"Courier New"});
        EXPECT_EQ(FormatAt(document, "red").foreground().color(), QColor(255, 0, 0));
        EXPECT_EQ(FormatAt(document, "red").background().color(), QColor(0, 0, 255));
        EXPECT_EQ(FormatAt(document, "2").verticalAlignment(), QTextCharFormat::AlignSuperScript);
        EXPECT_EQ(FormatAt(document, "on").fontWeight(), QFont::Bold);
        EXPECT_EQ(FormatAt(document, "off").fontWeight(), QFont::Normal);
        // \b0 ends the bold but leaves the size that \fs20 set.
        EXPECT_EQ(FormatAt(document, "off").fontPointSize(), 10);
    });
}

TEST(RtfReader, SetsOutParagraphsAndBreaksPages)
{
    const std::string rtf = R"({\rtf1\pard\qc\sb240\sa120 Centre\par\pard\qr\li720\ri360\fi-360 Right\par)"
                            R"(\pard\qj Both\page\pard Next})";
    Read(rtf, [](QTextDocument& document) {
        const QTextBlock centre = document.findBlock(document.find("Centre").position());
        // 240 twips are 12 points, or 16 pixels; the 120 below make 8. The mask leaves out any
        // vertical flags.
        EXPECT_EQ(centre.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // Space above and below is in the layout's pixels of 1/96 inch, indents in points.
        EXPECT_EQ(centre.blockFormat().topMargin(), 16);
        EXPECT_EQ(centre.blockFormat().bottomMargin(), 8);
        const QTextBlockFormat right = document.findBlock(document.find("Right").position()).blockFormat();
        EXPECT_EQ(right.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        EXPECT_EQ(right.leftMargin(), 36);
        EXPECT_EQ(right.rightMargin(), 18);
        EXPECT_EQ(right.textIndent(), -18);
        EXPECT_EQ(document.findBlock(document.find("Both").position()).blockFormat().alignment() &
                      Qt::AlignHorizontal_Mask,
                  Qt::AlignJustify);
        // \page ends the paragraph before it even without \par, and the break is a property of the
        // block that follows.
        EXPECT_EQ(document.findBlock(document.find("Next").position()).blockFormat().pageBreakPolicy(),
                  QTextFormat::PageBreak_AlwaysBefore);
    });
}

TEST(RtfReader, BuildsTablesRowByRow)
{
    // The second row has a third cell, and the text after the table is no part of it.
    const std::string rtf = R"({\rtf1 Before\par\trowd\cellx1440\cellx2880\pard\intbl A1\cell A2\cell\row)"
                            R"(\trowd\cellx1440\cellx2880\cellx4320\pard\intbl B1\cell\cell {\b B3}\par more\cell\row)"
                            R"(\pard After\par})";
    Read(rtf, [](QTextDocument& document) {
        QTextCursor cursor = document.find("A1");
        QTextTable* table = cursor.currentTable();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rows(), 2);
        // The widest row sets the number of columns, although the first row has two cells.
        EXPECT_EQ(table->columns(), 3);
        const auto cellText = [&](int row, int column) {
            const QTextTableCell cell = table->cellAt(row, column);
            QTextCursor range = cell.firstCursorPosition();
            range.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
            return range.selectedText();
        };
        EXPECT_EQ(cellText(0, 0), "A1");
        EXPECT_EQ(cellText(0, 1), "A2");
        EXPECT_EQ(cellText(1, 0), "B1");
        EXPECT_EQ(cellText(1, 1), "");
        // The \par inside the cell makes a second paragraph there, which selectedText separates
        // with U+2029.
        EXPECT_EQ(cellText(1, 2), QString("B3") + QChar::ParagraphSeparator + "more");
        // \cellx1440 is one inch, which makes 96 pixels.
        EXPECT_EQ(table->format().columnWidthConstraints().value(0).rawValue(), 96);
        EXPECT_EQ(document.find("After").currentTable(), nullptr);
        EXPECT_EQ(document.find("Before").currentTable(), nullptr);
    });
}

TEST(RtfReader, ShowsPicturesInTheirSize)
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The width is 1440 twips, or 96 pixels, halved to 48 by \picscalex50; the height of 720 twips
    // is 48 unscaled. The \nonshppict copy must be skipped, or a second picture would appear.
    const std::string rtf = "{\\rtf1 x{\\*\\shppict{\\pict\\pngblip\\picwgoal1440\\pichgoal720\\picscalex50 " +
                            png.toHex().toStdString() + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}y}";
    Read(rtf, [](QTextDocument& document) {
        EXPECT_EQ(document.toPlainText(), QString("x") + QChar::ObjectReplacementCharacter + "y");
        QTextCursor cursor(&document);
        // The text is "x", picture, "y", so the character before position 2 is the picture.
        cursor.setPosition(2);
        const QTextImageFormat format = cursor.charFormat().toImageFormat();
        ASSERT_TRUE(format.isValid());
        EXPECT_EQ(format.width(), 48);
        EXPECT_EQ(format.height(), 48);
        const QImage shown = document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
        // The scaling is in the format alone; the stored image keeps its own pixels.
        EXPECT_EQ(shown.size(), QSize(4, 2));
    });
}

TEST(RtfReader, ReadsALongTableRowByRowWithOrWithoutIntbl)
{
    // \cell puts the text before it into the row, whether or not its paragraph says \intbl.
    std::string rtf = "{\\rtf1 ";
    // Odd rows have a wider cell and say \pard\intbl, even rows have neither.
    for (int row = 0; row < 20000; ++row)
        rtf += (row % 2 ? "\\trowd\\cellx2000\\pard\\intbl Row " : "\\trowd\\cellx1000 Row ") + std::to_string(row) +
               "\\cell\\row\n";
    Read(rtf + "\\pard After\\par}", [](QTextDocument& document) {
        int rows = 0;
        // The rows may be spread over several tables, so the count runs on from one to the next
        // and must match the number in each row's text.
        for (QTextFrame* frame : document.rootFrame()->childFrames())
            if (const auto* table = qobject_cast<QTextTable*>(frame)) {
                for (int row = 0; row < table->rows(); ++row, ++rows) {
                    const QTextTableCell cell = table->cellAt(row, 0);
                    QTextCursor range = cell.firstCursorPosition();
                    range.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
                    ASSERT_EQ(range.selectedText(), "Row " + QString::number(rows));
                }
            }
        EXPECT_EQ(rows, 20000);
        // The final \par leaves an empty block at the end, so the text is in the one before it.
        EXPECT_EQ(document.lastBlock().previous().text(), "After");
    });
}

} // namespace
} // namespace Quillax::Test
