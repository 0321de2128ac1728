/*
 * Writes small and very large XML files to a scratch folder, reads them back and compares the
 * events the reader reports. The handlers join those events into one string in the order they
 * arrive, so nesting, dropped blanks and split texts all show in a single comparison. Malformed or
 * unsupported input must end in an exception.
 */
#include "Platform/Xml/XmlReader.h"

#include "Support/ScratchFolder.h"
#include "Support/Test.h"

namespace Quillax::Test {
namespace {

/// Each node as "<name a=v>", "</name>" or "[text]".
QString NodesOf(const QString& fileName)
{
    class TNodes : public TXmlEvents {
    public:
        void Start(const QString& element, const std::vector<TXmlAttribute>& attributes) override
        {
            Nodes += '<' + element;
            for (const auto& [name, value] : attributes)
                Nodes += ' ' + name + '=' + value;
            Nodes += '>';
        }
        void End(const QString& element) override { Nodes += "</" + element + '>'; }
        // Each call gets its own brackets, so the result also shows where the reader splits or
        // joins text.
        void Text(const QString& text) override { Nodes += '[' + text + ']'; }
        QString Nodes;
    } nodes;
    ReadXmlFile(fileName, nodes);
    return nodes.Nodes;
}

} // namespace

TEST(XmlReader, GivesTheNodesAsATreeHasThem)
{
    const TScratchFolder folder;
    // Line ends in the file become a single \n, but a carriage return written as &#13; stays.
    // Blank text is dropped unless xml:space='preserve' is in force, which inner elements inherit.
    // A comment is not reported, yet it parts the text around it, as does the change from a CDATA
    // section to plain text.
    const std::pair<std::string, QString> cases[] = {
        {"<a x='1&#9;2'>\r\n  <b/><!--c--><?p i?><c><![CDATA[one\r\ntwo\rthree]]>&amp;&#13;</c></a>",
         "<a x=1\t2><b></b><c>[one\ntwo\nthree][&\r]</c></a>"},
        {"<a xml:space='preserve'> <b> </b></a>", "<a xml:space=preserve>[ ]<b>[ ]</b></a>"},
        {"<a xmlns:p='u'> <p:b p:c='&lt;'>x<!--c-->y</p:b> </a>", "<a xmlns:p=u><p:b p:c=<>[x][y]</p:b></a>"},
    };
    for (const auto& [text, nodes] : cases) {
        folder.Write("a.xml", text);
        EXPECT_EQ(NodesOf(folder / "a.xml"), nodes) << text;
    }
}

TEST(XmlReader, RefusesWhatItDoesNotRead)
{
    const TScratchFolder folder;
    std::string deep;
    for (int depth = 0; depth < 2100; ++depth)
        deep += "<a>";
    // An entity is refused even when the document declares it. The others are a wrong end tag, a
    // missing one, a byte that is not UTF-8, an unknown entity and 2100 open elements.
    const std::string refused[] = {
        "<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>", "<a><b></a>", "<a>", "<a>\xff</a>", "<a>&e;</a>", deep};
    for (const std::string& text : refused) {
        folder.Write("a.xml", text);
        // The message shows only the start of the text, as the deep one has 6300 characters.
        EXPECT_THROW(NodesOf(folder / "a.xml"), EXmlError) << text.substr(0, 60);
    }
    EXPECT_THROW(NodesOf(folder / "none.xml"), EXmlError);
}

TEST(XmlReader, ReadsALongSectionWholeAndSoon)
{
    // Longer than a parser takes without being told, and far too long to be joined from small pieces.
    const TScratchFolder folder;
    const std::string text(12'000'000, 'x');
    // A section cannot contain its own end mark, so "]]>" is spread over the next two. Adjacent
    // sections must arrive as one text.
    folder.Write("a.xml", "<a><![CDATA[" + text + "]]><![CDATA[]]]]><![CDATA[>]]></a>");
    EXPECT_EQ(NodesOf(folder / "a.xml"), "<a>[" + QString::fromStdString(text) + "]]>]</a>");
}

TEST(XmlReader, TellsALongTextInPartsToAHandlerThatTakesThem)
{
    // Characters of two, three and four bytes fall across the ends of parts, and a long blank text is still left out.
    class TParts : public TXmlEvents {
    public:
        void Start(const QString& element, const std::vector<TXmlAttribute>&) override { Joined += '<' + element; }
        void End(const QString& element) override { Joined += "</" + element; }
        void Text(const QString& text) override
        {
            Joined += text;
            // The size counts UTF-16 units, not the bytes of the file.
            Longest = std::max(Longest, text.size());
            ++Count;
        }
        // Asks for parts; the handler used by the other tests does not and gets a long text whole.
        bool TakesTextInParts() const override { return true; }
        QString Joined;
        qsizetype Longest = 0, Count = 0;
    } parts;
    const TScratchFolder folder;
    std::string text;
    // Each round adds 1 + 2 + 3 + 4 = 10 bytes, up to 3,000,000.
    while (text.size() < 3'000'000)
        text += "a\u00e9\u20ac\U0001F600";
    folder.Write("a.xml", "<a>" + std::string(2'000'000, ' ') + "<b><![CDATA[" + text + "]]>" + text + "</b></a>");
    ReadXmlFile(folder / "a.xml", parts);
    const QString whole = QString::fromStdString(text);
    // Compared as a bool, so a failure does not print millions of characters. Nothing stands
    // between "<a" and "<b" because the two million blanks are dropped.
    EXPECT_TRUE(parts.Joined == "<a<b" + whole + whole + "</b</a");
    // Each text of 3,000,000 bytes needs three parts of at most 1 MiB, which makes six for the
    // two.
    EXPECT_GE(parts.Count, 6);
    EXPECT_LE(parts.Longest, 1 << 20);
}

} // namespace Quillax::Test
