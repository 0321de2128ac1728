#include "Platform/Xml/XmlReader.h"

#include "Support/ScratchFolder.h"
#include "Support/Test.h"

namespace Quillax::Test {
namespace {

/// Each node as "<name a=v>", "</name>" or "[text]".
QString NodesOf(const QString& fileName)
{
    TXmlReader reader(fileName);
    QString nodes;
    for (;;) {
        switch (reader.Next()) {
        case TXmlReader::TNode::ElementStart:
            nodes += '<' + reader.Name();
            for (const auto& [name, value] : reader.Attributes())
                nodes += ' ' + name + '=' + value;
            nodes += '>';
            break;
        case TXmlReader::TNode::ElementEnd:
            nodes += "</" + reader.Name() + '>';
            break;
        case TXmlReader::TNode::Text:
            nodes += '[' + reader.Text() + ']';
            break;
        case TXmlReader::TNode::End:
            return nodes;
        }
    }
}

} // namespace

TEST(XmlReader, GivesTheNodesAsATreeHasThem)
{
    const TScratchFolder folder;
    const std::pair<std::string, QString> cases[] = {
        {"<a x='1&#9;2'>\r\n  <b/><!--c--><?p i?><c><![CDATA[one\r\ntwo\rthree]]>&amp;&#13;</c></a>",
         "<a x=1\t2><b></b><c>[one\ntwo\nthree][&\r]</c></a>"},
        {"<a xml:space='preserve'> <b> </b></a>", "<a xml:space=preserve>[ ]<b>[ ]</b></a>"},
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
    const std::string refused[] = {"<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>", "<a><b></a>", "<a>", deep};
    for (const std::string& text : refused) {
        folder.Write("a.xml", text);
        EXPECT_THROW(NodesOf(folder / "a.xml"), EXmlError) << text.substr(0, 60);
    }
    EXPECT_THROW(TXmlReader(folder / "none.xml").Next(), EXmlError);
}

} // namespace Quillax::Test
