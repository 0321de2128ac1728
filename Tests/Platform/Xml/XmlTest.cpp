/*
 * Checks the XML classes against exact expected markup, text and error fields. Tests build a tree
 * or load one from text, bytes or a file, work on it through node handles, and compare the
 * outcome. Handles refer to nodes of a shared tree, so a change made through one shows in what
 * another serializes. Bytes follow the document's encoding, while text is already decoded and
 * ignores it.
 */
#include "Platform/Xml/Xml.h"

#include "Support/Test.h"

namespace Quillax::Test {
namespace {

// Keeps the order of the nodes, so a comparison with it checks document order as well as content.
QStringList TextsOf(const std::vector<TXmlNode>& nodes)
{
    QStringList texts;
    for (const TXmlNode& node : nodes)
        texts.append(node.Text());
    return texts;
}

} // namespace

TEST(Xml, WritesTheExactLayout)
{
    const auto document = TXmlDocument::New("UTF-8");
    const TXmlNode root = document.AddElement("root");
    // Setting "b" again replaces its value but not its place: it is still written before "a". The
    // value "&amp;" is taken as plain characters, so its ampersand is escaped once more.
    root.SetAttribute("b", "old").SetAttribute("a", "\"1\"\t<&>\n").SetAttribute("b", "&amp;");
    root.AddElement("empty");
    // The "\r\n" stays as it is and the lone "\n" becomes "\r\n". The last "\r" is written as a
    // reference, since a parser would read a bare one as a line feed.
    root.AddElement("text").SetText("a<b &amp; 'c'\r\nd\ne\r");
    root.AddCData("<raw>\n");
    // XML forbids "--" within a comment and "-" at its end, so blanks are put in: "a--b-" becomes
    // "a- -b- ".
    root.AddComment("a--b-");
    const QByteArray body =
        "<root b=\"&amp;amp;\" a=\"&quot;1&quot;&#9;&lt;&amp;&gt;&#10;\"><empty/>"
        "<text>a&lt;b &amp;amp; 'c'\r\nd\r\ne&#13;</text><![CDATA[<raw>\r\n]]><!--a- -b- --></root>\r\n";
    EXPECT_EQ(QString(document.ToBytes()), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + body);
    EXPECT_EQ(document.Xml(), "<?xml version=\"1.0\"?>\r\n" + body);
    // An empty encoding drops the whole declaration, not just its encoding part.
    document.SetEncoding({});
    EXPECT_EQ(QString(document.ToBytes()), body);
}

TEST(Xml, AwkwardValuesSurviveEveryEncoding)
{
    const TScratchFolder folder;
    // Each part needs care somewhere: a character beyond 16 bits, the end mark of a CDATA section,
    // markup, and a line break and tab that an attribute would turn into blanks unless written as
    // references.
    const QString value = "é😀 ]]> <&\"\n\tend";
    for (const QString encoding : {"", "UTF-8", "UTF-16", "UTF-16BE"}) {
        const auto document = TXmlDocument::New(encoding);
        const TXmlNode root = document.AddElement("r").SetAttribute("a", value);
        root.AddElement("t").AddText(value);
        root.AddElement("c").AddCData(value);
        // U+0001, U+0000 and a lone surrogate cannot stand in XML. Each becomes one blank, hence
        // one after "a" and two after "b" below.
        root.AddElement("bad").AddText(QString("a\1b") + QChar(0) + QChar(0xD800) + "c");
        folder.Write("a.xml", document.ToBytes().toStdString());
        ShellOutput("xmllint --noout " + ShellWord(folder / "a.xml"));

        const auto loaded = TXmlDocument::FromFile(folder / "a.xml");
        EXPECT_EQ(loaded.Root().Attribute(u"a"), value);
        EXPECT_EQ(loaded.Root().Child(u"t").Text(), value);
        // One CDATA section cannot hold "]]>", yet the first child alone must give the whole value
        // back.
        EXPECT_EQ(loaded.Root().Child(u"c").FirstChild().Text(), value);
        EXPECT_EQ(loaded.Root().Child(u"bad").Text(), "a b  c");
        EXPECT_EQ(loaded.ToBytes(), document.ToBytes()) << encoding;
    }
}

TEST(Xml, FollowsTheDeclaredEncodingOfBytesButNotOfText)
{
    // Byte E9 is "é" in Latin-1, which has no "€". That one has to be a reference on reading and
    // again on writing.
    const QByteArray latin = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<a>\xE9&#8364;</a>\r\n";
    EXPECT_EQ(TXmlDocument::FromBytes(latin).Text(), "é€");
    EXPECT_EQ(TXmlDocument::FromBytes(latin).ToBytes(), latin);
    EXPECT_EQ(TXmlDocument::FromText("<?xml version='1.0' encoding='UTF-16'?><a>é</a>").Text(), "é");
}

TEST(Xml, DropsBlankTextOnLoading)
{
    const auto document = TXmlDocument::FromText(
        "<r>\r\n <a>\n <![CDATA[ ]]>\n </a>\n <b> x </b><c> </c><d xml:space='preserve'> </d></r>");
    EXPECT_EQ(document.Root().Xml(), "<r><a><![CDATA[ ]]></a><b> x </b><c/><d xml:space=\"preserve\"> </d></r>");
}

TEST(Xml, SaysWhereParsingStopped)
{
    try {
        // "<b></c>" has 7 characters, so column 8 is just past the end tag that does not match.
        TXmlDocument::FromText("<a>\n<b></c>\n</a>");
        FAIL();
    } catch (const EXmlParseError& error) {
        EXPECT_THAT(error.Message(), HasText("mismatch"));
        EXPECT_EQ(error.Line, 2);
        EXPECT_EQ(error.Column, 8);
        EXPECT_EQ(error.SourceText, "<b></c>");
    }
    EXPECT_THROW(TXmlDocument::FromBytes({}), EXmlParseError);
    EXPECT_THROW(TXmlDocument::FromFile("/no/such.xml"), EXmlParseError);
}

TEST(Xml, StopsAtTheFirstFatalErrorAndPrintsNothing)
{
    // Going on after the first "--" formats an ever longer message for each one: 4 MB would take hours.
    const QByteArray hyphens = "<a><!--" + QByteArray("x -- ").repeated(800'000) + "--></a>";
    // The first "--" within the comment starts at column 10, after 3 + 4 + 2 characters. The two
    // encoding cases point just past the closing quote of the encoding's name. The length of 20 is
    // given because zero bytes would end a C string.
    const struct {
        QByteArray Bytes;
        QString Reason;
        int Column;
    } cases[] = {
        {hyphens, "Double hyphen within comment", 10},
        {"<?xml version='1.0' encoding='Shift_JIS'?><a>\x81\xff\x81</a>", "input conversion failed", 41},
        {QByteArray("\xff\xfe<\0a\0>\0\0\xd8\0\0<\0/\0a\0>\0", 20), "input conversion failed", 1},
        {"<?xml version='1.0' encoding='bogus'?><a/>", "Unsupported encoding bogus", 37},
    };
    for (const auto& damaged : cases) {
        testing::internal::CaptureStderr();
        try {
            TXmlDocument::FromBytes(damaged.Bytes);
            // Unlike FAIL(), this does not leave the test, so the capture of stderr is still ended
            // below before the next one begins.
            ADD_FAILURE() << damaged.Reason;
        } catch (const EXmlParseError& error) {
            EXPECT_THAT(error.Message(), HasText(damaged.Reason));
            EXPECT_EQ(error.Column, damaged.Column) << damaged.Reason;
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << damaged.Reason;
    }
}

TEST(Xml, HostileDocumentsReadNothingAndExhaustNothing)
{
    const TScratchFolder folder{{"secret.txt", "secret"}, {"outer.dtd", "<!ENTITY e 'secret'>"}};
    QString multiplying = "<!DOCTYPE a [<!ENTITY e0 'xxxxxxxxxx'>";
    // Each entity repeats the one before ten times: e0 has 10 characters, e1 100, and e11 would
    // have 10^12.
    for (int i = 1; i < 12; ++i)
        multiplying += QString("<!ENTITY e%1 '%2'>").arg(i).arg(QString("&e%1;").arg(i - 1).repeated(10));
    for (const QString& text : QStringList{
             "<!DOCTYPE a [<!ENTITY e SYSTEM '" + folder / "secret.txt" + "'>]><a>&e;</a>",
             "<!DOCTYPE a [<!ENTITY % p SYSTEM '" + folder / "outer.dtd" + "'>%p;]><a>&e;</a>",
             "<!DOCTYPE a SYSTEM '" + folder / "outer.dtd" + "'><a>&e;</a>", multiplying + "]><a>&e11;</a>",
             multiplying + "]><a b='&e11;'/>", QString("<a>").repeated(100000) + QString("</a>").repeated(100000)})
        EXPECT_THROW(TXmlDocument::FromText(text), EXmlParseError) << text.left(80);

    EXPECT_EQ(TXmlDocument::FromText("<!DOCTYPE a [<!ENTITY e '<b>x</b>'>]><a>&e;&e;</a>").Xml(),
              "<a><b>x</b><b>x</b></a>\r\n");
    EXPECT_EQ(TXmlDocument::FromText("<a><![CDATA[" + QString(11'000'000, 'x') + "]]></a>").Text().size(), 11'000'000);
}

TEST(Xml, SelectsWithXPath)
{
    const auto document =
        TXmlDocument::FromText("<r xmlns:p='urn:p'><a n='1'>x</a><a n='2'>y</a><p:a p:n='3'>z</p:a></r>");
    const TXmlNode root = document.Root();
    EXPECT_EQ(TextsOf(document.SelectNodes("/r/a")), QStringList({"x", "y"}));
    EXPECT_EQ(TextsOf(root.SelectNodes("a/@n")), QStringList({"1", "2"}));
    // The prefix is matched by its namespace, so "q:a" finds the element written as "p:a".
    EXPECT_EQ(root.SelectSingleNode("q:a", "xmlns:q='urn:p'"), root.Child(u"p:a"));
    EXPECT_EQ(root.Child(u"p:a").Attribute(u"p:n"), "3");
    EXPECT_EQ(root.Elements(u"a").size(), 2u);
    // No "b" exists: the empty handle can still be asked for children and attributes, and gives
    // the default.
    EXPECT_EQ(root.SelectSingleNode("b").Child(u"c").Attribute(u"d", "none"), "none");
    EXPECT_THROW(root.SelectNodes("a["), EXmlError);
    EXPECT_THROW(root.SelectNodes("count(a)"), EXmlError);
}

TEST(Xml, HandlesOutliveEditsAndTheirDocument)
{
    TXmlNode root = TXmlDocument::FromText("<r><a><b>1</b></a><c x='2'>3</c></r>").Root();
    const TXmlNode a = root.Child(u"a"), b = a.Child(u"b"), c = root.Child(u"c");
    const TXmlNode first = c.FirstChild(), second = c.AddText("4");
    // "b" leaves the tree with "a" and comes back on its own, and SetText takes "3" and "4" out of
    // "c". The handles to all of them stay readable to the end.
    a.Remove();
    b.MoveTo(root);
    c.SetText("5");
    c.RemoveAttribute(u"x");
    root.AddCopy(TXmlDocument::FromText("<o xmlns:p='u'><p:i/></o>").Root().FirstChild());
    EXPECT_EQ(root.Xml(), "<r><c>5</c><b>1</b><p:i xmlns:p=\"u\"/></r>");

    // "b" is now a child of the root, so this move would close a circle.
    EXPECT_THROW(root.MoveTo(b), EXmlError);
    EXPECT_THROW(root.AddElement("1 a"), EXmlError);
    EXPECT_THROW(root.SetAttribute("", "x"), EXmlError);
    EXPECT_THROW(root.Parent().AddElement("second"), EXmlError);
    EXPECT_THROW(TXmlNode().AddElement("a"), EXmlError);
    root = {};
    EXPECT_EQ(a.Xml() + first.Text() + second.Text(), "<a/>34");
}

} // namespace Quillax::Test
