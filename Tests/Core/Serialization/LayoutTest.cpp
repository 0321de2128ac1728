// Files written by hand, so that a fault that a reader and its writer share still shows.

#include "Platform/Text/Encoding.h"
#include "Specimen.h"

namespace Quillax::Test {
namespace {

// In this layout "+" joins the quoted parts of a value, one part for each line, so the empty last
// part stands for the line break that ends Lines. Backslashes stand before the quote, "=", ">" and
// backslash that belong to values. Number, Anything, the two empty secrets and the empty Count are
// left out.
const char* const TextFormat = R"(project
begin
  name = Demo
  projectid = P
  target
  begin
    name = Default
    targetid = T
    rootaction
    begin
      test.holder
      begin
        id = 4
        test.specimen
        begin
          flag = false
          letter = \"
          lines = "one" +
                  "&lt;]]\>" +
                  ""
          ratio = 0.5
          script >
          beginscript
            if (a < b)
              say("hi");
          endscript
          shade = Blue
          shades = [Red,Blue]
          text = a<b\=c\\é
          as.colour = "End"
        end
      end
    end
  end
end)";

// Plain values are escaped twice, so "a<b" becomes "a&amp;lt;b": the XML parser undoes one level
// and the project reader the other. Inside CDATA the parser undoes nothing, so one level is enough
// there, and it also keeps the "]]>" of Lines from closing the section. Unlike the text layout,
// this one writes the empty Count, as an empty element.
const char* const XmlFormat = R"(<?xml version="1.0" encoding="UTF-16"?>
<orvanta>
  <project>
    <name>Demo</name>
    <projectid>P</projectid>
    <target>
      <name>Default</name>
      <targetid>T</targetid>
      <rootaction>
        <test.holder>
          <id>4</id>
          <test.specimen>
            <flag>false</flag>
            <letter>&amp;quot;</letter>
            <lines>
              <![CDATA[one
&amp;lt;]]&gt;
]]>
            </lines>
            <ratio>0.5</ratio>
            <script>
              <![CDATA[if (a &lt; b)
  say(&quot;hi&quot;);
]]>
            </script>
            <shade>Blue</shade>
            <shades>[Red,Blue]</shades>
            <text>a&amp;lt;b=c\é</text>
            <as.colour>End</as.colour>
            <as.count/>
          </test.specimen>
        </test.holder>
      </rootaction>
    </target>
  </project>
</orvanta>
)";

// Number and Anything appear here although they hold their initial values, which the other two
// layouts leave out. The XMLID values 1 to 5 are the object IDs that ProjectWith and the test set.
const char* const ElementFormat = R"(<?xml version="1.0" encoding="UTF-16"?>
<ZQXML>
  <Object Class="TJQProject" XMLID="1">
    <Property MultiValue="0" name="Name" type="string">Demo</Property>
    <Property MultiValue="0" name="ProjectID" type="string">P</Property>
    <Object Class="TTarget" XMLID="2">
      <Property MultiValue="0" name="Name" type="string">Default</Property>
      <Property MultiValue="0" name="TargetID" type="string">T</Property>
      <Object Class="TRootAction" XMLID="3">
        <Property MultiValue="0" name="ActionDescription" type="string">QuellbrookAction</Property>
        <Property name="ActionTextColor" type="Cardinal">0</Property>
        <Object Class="THolderAction" XMLID="4">
          <Property MultiValue="0" name="ActionDescription" type="string">QuellbrookAction</Property>
          <Property name="ActionTextColor" type="Cardinal">0</Property>
          <Property MultiValue="0" name="ID" type="string">4</Property>
          <Object Class="TSpecimen" XMLID="5">
            <Property name="Anything" type="Variant"/>
            <Property name="Flag" type="Boolean">false</Property>
            <Property name="Letter" type="Char">&amp;quot;</Property>
            <Property name="Lines" type="TStrings">
              <![CDATA[one
&amp;lt;]]&gt;
]]>
            </Property>
            <Property name="Number" type="Integer">0</Property>
            <Property name="Ratio" type="Double">0.5</Property>
            <Property MultiValue="1" name="Script" type="TScriptProperty">
              <![CDATA[if (a &lt; b)
  say(&quot;hi&quot;);
]]>
            </Property>
            <Property name="Shade" type="TShade">Blue</Property>
            <Property name="Shades" type="TShades">[Red,Blue]</Property>
            <Property MultiValue="0" name="Text" type="string">a&amp;lt;b=c\é</Property>
            <CustomProperty MultiValue="0" name="Colour" type="ptString">End</CustomProperty>
            <CustomProperty name="Count" type="ptInteger"/>
          </Object>
        </Object>
      </Object>
    </Object>
  </Object>
</ZQXML>
)";

using Layout = TFormatTest;

TEST_F(Layout, WritersMatchHandWrittenFilesByteForByteAndReadersReadThem)
{
    // The values are picked to collide with the syntax of the formats: a quote as the letter, "="
    // and a backslash in Text, and "]]>" in Lines. The "&lt;" in Lines is meant literally and must
    // not come back as "<".
    const auto specimen = Create<TSpecimen>();
    // Without a fixed ID the object would get a new one on each run, and the XMLID in the expected
    // text could not match.
    specimen->SetObjectID("5");
    specimen->Flag = false;
    specimen->Letter = u'"';
    specimen->Lines.SetText("one\r\n&lt;]]>");
    specimen->Ratio = 0.5;
    specimen->Script = "if (a < b)\r\n  say(\"hi\");\r\n";
    specimen->Shade = TShade::Blue;
    specimen->Shades = {TShade::Red, TShade::Blue};
    specimen->Text = "a<b=c\\é";
    specimen->Custom["Colour"] = "End";
    const auto project = ProjectWith(specimen);

    // The first entry spells out std::pair so that the type of the list can be deduced; the braced
    // entries after it are converted to that type.
    for (const auto& [name, text] :
         {std::pair{"p.ovp5", TextFormat}, {"p.ovx5", XmlFormat}, {"p.zqxml", ElementFormat}}) {
        SCOPED_TRACE(name);
        Save(*project, name);
        // The literals above hold bare line feeds while the files have CRLF, hence
        // AdjustLineBreaks. Comparing decoded text first gives a legible difference when the byte
        // comparison below fails too.
        EXPECT_EQ(TextOf(name).toStdString(), AdjustLineBreaks(text).toStdString());
        // The bytes FF FE are the UTF-16LE byte order mark, which TextOf would not show as part of
        // the comparison above.
        EXPECT_TRUE(Folder.Read(name) == "\xFF\xFE" + Encode(AdjustLineBreaks(text), TEncoding::Utf16LE).toStdString());

        const auto read = SpecimenOf(Load(name));
        EXPECT_EQ(std::tie(read->Flag, read->Letter, read->Ratio, read->Script, read->Shade, read->Shades, read->Text),
                  std::tie(specimen->Flag, specimen->Letter, specimen->Ratio, specimen->Script, specimen->Shade,
                           specimen->Shades, specimen->Text));
        EXPECT_EQ(read->Lines.Text(), specimen->Lines.Text());
        // The files may spell the names in lower case, as in "as.colour", yet the maps compare
        // equal: assigning to an entry that the map already has keeps its first key, "Colour".
        EXPECT_EQ(read->Custom, specimen->Custom);
    }
    ShellOutput("cd " + ShellWord(Folder.Path()) + " && xmllint --noout p.ovx5 p.zqxml");
}

TEST_F(Layout, TheHostCanChooseUtf8)
{
    // FileEncoding is shared by the whole process and Save picks it up through
    // GetDefaultFileEncoding, so the old value is kept here and put back right after the two
    // saves.
    const QString usual = std::exchange(FileEncoding, "UTF-8");
    const auto project = ProjectWith(Create<TSpecimen>());
    Save(*project, "p.ovp5");
    Save(*project, "p.ovx5");
    FileEncoding = usual;
    // The text format marks UTF-8 with the bytes EF BB BF, whereas the XML file starts directly
    // with its declaration, which names the encoding.
    EXPECT_THAT(Folder.Read("p.ovp5"), testing::StartsWith("\xEF\xBB\xBFproject\r\n"));
    EXPECT_THAT(Folder.Read("p.ovx5"), testing::StartsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)"));
    // The usual encoding is back in place by now, so the reader has to recognise UTF-8 from the
    // file itself.
    EXPECT_EQ(Load("p.ovp5")->GetName(), "Demo");
}

} // namespace
} // namespace Quillax::Test
