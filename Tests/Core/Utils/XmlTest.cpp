/*
 * Checks XML escaping, formatting, writing, loading, namespace lookup and XSL transformation.
 * Where it matters, the output is parsed again or processed twice, so that a result which merely
 * looks right does not pass. Line ends are compared exactly and are CR LF in written and formatted
 * documents.
 */
#include "Core/Utils/Xml.h"

#include "Platform/Files/Stream.h"
#include "Support/Test.h"

namespace Quillax::Test {

TEST(XmlUtils, EscapesAndUnescapesOneLevel)
{
    // An existing entity is escaped again, so &amp; becomes &amp;amp;, and the form feed, which
    // XML 1.0 does not allow, becomes a blank.
    EXPECT_EQ(EscapeForXML("a<b & 'c'\f\"&amp;", true), "a&lt;b &amp; &#39;c&#39; &quot;&amp;amp;");
    EXPECT_EQ(EscapeForXML("'>\"\t\r\n", false), "'&gt;\"\t\r\n");
    // The result is not read a second time: &amp;lt; ends as &lt; and not as <.
    EXPECT_EQ(UnEscapeForXML("a&amp;lt;b &amp;amp; &lt;&#39;&quot;&gt;"), "a&lt;b &amp; <'\">");
    EXPECT_EQ(UnEscapeForXML("a\nb\r\nc\rd"), "a\r\nb\r\nc\rd");
}

TEST(XmlUtils, ACDataSectionHoldsEveryTextWhole)
{
    // A section ends at the first ]]>, so these texts place that sequence, or a part of it, at the
    // start, at the end and overlapping.
    for (const QString text : {"<a]]>b", "]]]]>>", "]]>]]>", "ends in ]]>", "]]", "x]]]>y & <z>"}) {
        const QString section = "<r><![CDATA[" + EscapeForXML(text, true, true) + "]]></r>";
        EXPECT_EQ(TXmlDocument::FromText(section).Root().Text(), text) << section.toStdString();
    }
    EXPECT_EQ(EscapeForXML("a\1]]", true, true), "a ]]");
}

TEST(XmlUtils, PrettyFormattingCanBeRepeated)
{
    const TXmlNode root = TXmlDocument::FromText("<r>mixed<a>text</a><!--c--><b><![CDATA[x]]></b></r>").Root();
    // The second pass must find the first one's indentation and replace it instead of adding more.
    for (int pass = 0; pass < 2; ++pass) {
        PrettyFormatXML(root, 2);
        EXPECT_EQ(root.Xml(), "<r>\r\n  <a>text</a><!--c-->\r\n  <b>\r\n    <![CDATA[x]]>\r\n  </b>\r\n</r>");
    }
}

TEST(XmlUtils, WritesIndentedDocumentsThatLoadAgain)
{
    TXmlDocument document = TXmlDocument::FromText("<r><a><b/></a><c>é<d/></c></r>");
    // The content of c stays on one line, because indentation beside é would change its text.
    const QString body = " standalone=\"yes\"?>\r\n<r>\r\n\t<a>\r\n\t\t<b/>\r\n\t</a>\r\n\t<c>é<d/></c>\r\n</r>\r\n";
    EXPECT_EQ(TXMLHelper::WriteDocumentToString(document), "<?xml version=\"1.0\" encoding=\"UTF-16\"" + body);

    TMemoryStream stream;
    TXMLHelper::WriteDocumentToStream(document, stream, true, "UTF-8");
    EXPECT_EQ(stream.Bytes(), "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"" + body.toUtf8());
    // Loading starts at the current position, which is behind the written text.
    stream.SetPosition(0);
    EXPECT_TRUE(XMLLoadFromStream(document, stream));
    EXPECT_EQ(document.Text(), "é");
    // The first load has read the stream to its end, so nothing is left to parse, and the failure
    // also empties the document.
    EXPECT_FALSE(XMLLoadFromStream(document, stream));
    EXPECT_FALSE(document.Root());
}

TEST(XmlUtils, GivesTheDefaultNamespaceAPrefix)
{
    // The attribute xmlnsx merely begins like a namespace declaration and must not be listed.
    const auto document = TXmlDocument::FromText("<r xmlns='u1' xmlnsx='no' xmlns:p='u2'><a>found</a></r>");
    const QString namespaces = GetNamespacesFromDocumentRootNode(document, "d");
    EXPECT_EQ(namespaces, "xmlns:d=\"u1\" xmlns:p=\"u2\" ");
    // In XPath a name without a prefix means no namespace, so elements of the default namespace
    // are reachable only through the added d.
    EXPECT_EQ(document.SelectSingleNode("/d:r/d:a", namespaces).Text(), "found");
}

TEST(XmlUtils, TransformsIntoAFileOrSaysWhyNot)
{
    const TScratchFolder folder{
        {"good.xsl",
         "<p xsl:version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'><xsl:value-of select='a'/></p>"},
        {"broken.xsl", "<a></b>"},
        {"other.xsl", "<a/>"}};
    const auto errorOf = [&](const QString& sheet, const QString& output = "out.html") {
        // Starts with a leftover text to show that success clears it.
        QString error = "stale";
        const bool done =
            TransformXMLtoHTML(folder / output, folder / sheet, TXmlDocument::FromText("<a>x</a>"), error);
        EXPECT_EQ(done, error.isEmpty());
        return error;
    };
    EXPECT_EQ(errorOf("good.xsl"), "");
    EXPECT_THAT(errorOf("broken.xsl"), HasText(", source text: <a></b>\r\nXSLT file: " + folder / "broken.xsl"));
    EXPECT_THAT(errorOf("other.xsl"), HasText("Error assigning stylesheet : "));
    EXPECT_THAT(errorOf("good.xsl", "missing/out.html"), HasText("Error transforming xml : "));
    // Still the output of the first call, so the failed runs have not damaged it.
    EXPECT_THAT(folder.Read("out.html"), testing::HasSubstr("<p>x</p>"));
}

} // namespace Quillax::Test
