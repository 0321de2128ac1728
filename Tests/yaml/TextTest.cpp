/*
 * Fixes how TInputReader returns to a saved position and when TYAMLStreamWriter passes its
 * buffered bytes on to a stream or file.
 */
#include "Platform/Files/Stream.h"
#include "Support/Test.h"
#include "yaml/InputReader.h"
#include "yaml/TextWriter.h"

namespace Quillax::Test {

TEST(YamlInput, ReturnsToItsSavedPositionOnce)
{
    TMemoryStream stream("a\r\nbc\nd");
    TInputReader reader = TInputReader::FromStream(stream);
    reader.Skip(4);
    reader.SavePosition();
    EXPECT_EQ(RaisedBy([&] { reader.SavePosition(); }), "Nested save detected - not supported");
    reader.Skip(9);
    reader.RestorePosition();
    EXPECT_EQ(std::tuple(reader.Position(), reader.Line(), reader.Column()), std::tuple(5, 2, 2));
    EXPECT_EQ(RaisedBy([&] { reader.RestorePosition(); }), "No saved position");

    TInputReader text("ab");
    text.SavePosition();
    text.Read();
    // Over a string a second save replaces the first instead of raising, so the restore leads to
    // 2.
    text.SavePosition();
    text.RestorePosition();
    EXPECT_EQ(text.Position(), 2);
}

TEST(YamlStreamWriter, HoldsBytesBackUntilItIsFullToldOrGone)
{
    TMemoryStream stream;
    {
        // Ten is asked for, but the mark and 124 letters, 127 bytes, stay back; the 128th byte
        // sends them off.
        TYAMLStreamWriter writer(stream, true, TEncoding::Utf8, 10);
        writer.Write(QString(124, u'a'));
        EXPECT_EQ(stream.Size(), 0);
        writer.Write(u"b");
        EXPECT_EQ(stream.Bytes(), "\xEF\xBB\xBF" + QByteArray(124, 'a') + 'b');
        writer.Write(u"c");
    }
    // The stream already has content, so no second mark is written.
    TYAMLStreamWriter second(stream, true);
    second.AutoFlush = true;
    second.WriteLine(u"d");
    EXPECT_EQ(stream.Bytes().mid(128), "cd\r\n");
}

TEST(YamlStreamWriter, OwnsItsFileAndReportsAFailedClose)
{
    const TScratchFolder folder{{"out.yml", "older and longer"}};
    TYAMLStreamWriter writer(TPath(folder / "out.yml"), true, TEncoding::Utf16BE);
    writer.Write(u"a");
    writer.Close();
    EXPECT_EQ(folder.Read("out.yml"), std::string("\xFE\xFF\0a", 4));
    EXPECT_ANY_THROW(writer.Write(u"b"));

    // On Linux this device opens but refuses writes for lack of space; the buffered byte meets
    // that in Close.
    TYAMLStreamWriter full(TPath("/dev/full"));
    full.Write(u"a");
    EXPECT_ANY_THROW(full.Close());
}

} // namespace Quillax::Test
