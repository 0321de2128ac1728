#include "Core/Serialization/XML.h"
#include "Core/Serialization/ZQXML.h"
#include "Specimen.h"

namespace Quillax::Test {
namespace {

using XmlFormats = TFormatTest;

TEST_F(XmlFormats, WhatIsNoProjectIsRefused)
{
    EXPECT_THAT(RaisedBy([&] { Load("p.ovx5", "<orvanta>\n<project></orvanta>"); }),
                testing::AllOf(HasText("Invalid project file: "), HasText("mismatch"), HasText("\r\nLine : 2\r\n")));
    EXPECT_THAT(RaisedBy([&] { Load("p.ovp4", "project begin end"); }), HasText("Invalid project file: "));
    EXPECT_EQ(RaisedBy([&] { Load("p.ovx5", "<other/>"); }), "Invalid project file");
    EXPECT_EQ(RaisedBy([&] { Load("p.ovx5", "<orvanta/>"); }), "Invalid project file: it holds no project");
    EXPECT_EQ(RaisedBy([&] { Load("p.ovp", "<ZQXML/>"); }), "Invalid project file: it holds no project");
    EXPECT_EQ(RaisedBy([&] { Load("p.ovx5", "<orvanta><target/></orvanta>"); }),
              "Invalid project file: it holds no project but a TTarget");
    EXPECT_EQ(RaisedBy([&] { Load("p.ovp3", R"(<ZQXML><Object Class="TTarget"/></ZQXML>)"); }),
              "Invalid project file: it holds no project but a TTarget");
    EXPECT_EQ(Load("p.ovx5", "<ORVANTA><!-- --><Project><odd/><as.name>x</as.name></Project></ORVANTA>")->GetName(),
              "x");
}

TEST_F(XmlFormats, OldPropertiesAreReadWhereTheirTypeFits)
{
    TSerializationRegistry::RegisterTypeConversion("TOldShade", "TShade",
                                                   [](const QString& old) { return old.mid(2); });
    const auto read = [](const QString& properties) {
        TZQXMLReader reader;
        EXPECT_TRUE(
            reader.LoadFromXMLString(R"(<ZQXML><Object Class="TSpecimen">)" + properties + "</Object></ZQXML>"));
        const auto specimen = Create<TSpecimen>();
        specimen->Text = "untouched";
        EXPECT_EQ(reader.ReadRootObject(specimen, nullptr), specimen);
        return specimen;
    };
    const std::pair<const char*, const char*> texts[] = {
        {R"(<Property name="caption" type="WideString">a&amp;lt;</Property>)", "a<"},
        {R"(<Property name="Text" type="Integer">1</Property>)", "untouched"},
        {R"(<Property name="Text" type="TStrings">plain</Property>)", "untouched"},
        {R"(<Property MultiValue="1" name="Text" type="String">plain</Property>)", ""}};
    for (const auto& [property, text] : texts)
        EXPECT_EQ(read(property)->Text, text) << property;
    EXPECT_EQ(read(R"(<Property name="Number" type="Cardinal">7</Property>)")->Number, 7);
    EXPECT_EQ(read(R"(<Property name="Shade" type="TOldShade">shBlue</Property>)")->Shade, TShade::Blue);
    EXPECT_EQ(read(R"(<Property name="Password" type="string">password</Property>)")->Password, "password");
}

TEST_F(XmlFormats, AnExportHoldsSeveralObjects)
{
    const auto first = Create<TSpecimen>();
    const auto second = Create<TSpecimen>();
    second->Letter = u' ';
    TZQXMLWriter writer;
    EXPECT_FALSE(writer.SaveFile(Folder / "none.zqxml"));
    ASSERT_TRUE(writer.WriteRootObject(first.get()));
    writer.WriteObject(*second);

    TZQXMLReader reader;
    ASSERT_TRUE(reader.LoadFromXMLString(writer.SaveAsXMLString()));
    EXPECT_EQ(reader.ReadRootObject(Create<TJQProject>(), nullptr), nullptr);
    EXPECT_EQ(reader.ReadRootObject(nullptr, nullptr)->GetObjectID(), first->GetObjectID());
    EXPECT_EQ(As<TSpecimen>(*reader.ReadObject(nullptr, nullptr)).Letter, u' ');
    EXPECT_EQ(reader.ReadObject(nullptr, nullptr), nullptr);
    EXPECT_EQ(RaisedBy([] { TXMLReader({}, {}); }), "TXMLReader.Create - AParentElement has zero child nodes!");
}

} // namespace
} // namespace Quillax::Test
