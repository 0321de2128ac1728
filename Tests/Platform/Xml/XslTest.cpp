/*
 * Compares transformed output with that of xsltproc, and checks which stylesheets and inputs are
 * refused. Stylesheets are wrapped by a helper, written to a scratch folder and loaded from there,
 * so that relative names in them resolve against a real place. A failure to compile and one to
 * transform both arrive as the same kind of exception.
 */
#include "Platform/Xml/Xsl.h"

#include "Support/Test.h"

namespace Quillax::Test {
namespace {

std::string Sheet(const std::string& body)
{
    return "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>" + body +
           "</xsl:stylesheet>";
}

} // namespace

TEST(Xsl, AgreesWithXsltproc)
{
    // The blank in "a b" checks that the import is found when the folder's name needs escaping in
    // a URI.
    const TScratchFolder folder{
        {"log.xml", "<log><line n='2'>é &lt;b&gt;</line><line n='1'><![CDATA[a & b]]></line></log>"},
        {"a b/lines.xsl", Sheet("<xsl:template match='line'><li><xsl:value-of select='.'/><xsl:text> </xsl:text></li>"
                                "</xsl:template>")},
        {"a b/page.xsl",
         Sheet("<xsl:import href='lines.xsl'/><xsl:output method='html' encoding='UTF-8'/>"
               "<xsl:param name='Title'/><xsl:template match='/'><html><h1><xsl:value-of select='$Title'/>"
               "</h1><script> <![CDATA[if (a < b) c();]]> </script><xsl:apply-templates select='*/line'>"
               "<xsl:sort select='@n'/></xsl:apply-templates></html></xsl:template>")}};
    // Of the two values for "Title" the last one counts. It is passed as plain text: read as an
    // XPath expression, its lone apostrophe would not parse.
    const QByteArray page =
        TXslTemplate::FromFile(folder / "a b/page.xsl")
            .Transform(TXmlDocument::FromFile(folder / "log.xml"), {{"Title", "x"}, {"Title", "it's 1+1"}});
    EXPECT_EQ(QString(page), ShellOutput("cd " + ShellWord(folder / "a b") +
                                         " && xsltproc --stringparam Title \"it's 1+1\" page.xsl ../log.xml"));
}

TEST(Xsl, ReportsFaultsAndNeitherWritesNorLoadsEntities)
{
    const TScratchFolder folder{{"secret.txt", "secret"},
                                {"entity.xml", "<!DOCTYPE a [<!ENTITY e SYSTEM 'secret.txt'>]><a>&e;</a>"}};
    // Folds both ends into one string: the output itself, or "failed: " and the message.
    const auto outcome = [&](const QString& body) {
        folder.Write("s.xsl", Sheet("<xsl:template match='/'>" + body.toStdString() + "</xsl:template>"));
        try {
            return QString(TXslTemplate::FromFile(folder / "s.xsl").Transform(TXmlDocument::FromText("<a/>")));
        } catch (const EXmlError& error) {
            return "failed: " + error.Message();
        }
    };
    EXPECT_THAT(outcome("<xsl:value-of select='a['/>"), HasText("could not compile"));
    EXPECT_THAT(outcome("<xsl:message terminate='yes'>enough</xsl:message>"), HasText("failed: enough"));
    // The transformation may fail or give an empty entity; what counts is that the file's content
    // does not come through.
    EXPECT_THAT(outcome("<xsl:copy-of select=\"document('entity.xml')\"/>"), testing::Not(HasText("secret")));
    EXPECT_THAT(outcome("<xsl:copy-of select=\"document('http://127.0.0.1:1/')\"/>"), HasText("failed"));
    EXPECT_THAT(outcome("<xsl:document href='" + folder / "out" + "'>x</xsl:document>"), HasText("failed"));
    EXPECT_FALSE(folder.Exists("out"));
}

} // namespace Quillax::Test
