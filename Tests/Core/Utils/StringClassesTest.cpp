#include "Core/Utils/InterfacedStringList.h"
#include "Core/Utils/JQStringBuilder.h"
#include "Core/Utils/QuillaxStringList.h"
#include "Core/Utils/StringBuilder.h"

#include "Support/Test.h"

namespace Quillax::Test {

using namespace std::string_literals;

TEST(InterfacedStringList, ObjectsFollowTheirLinesAndGoWithThem)
{
    for (const bool hashed : {false, true}) {
        const auto list = Create<TBaseInterfacedStringList>(hashed);
        auto object = Create<TObject>();
        list->SetText("c\na");
        list->InsertObject(0, "B", object);
        list->Sort();
        list->Move(1, 2);
        list->Exchange(0, 1);
        list->Delete(3);
        list->Remove(Create<TObject>());
        EXPECT_EQ(list->GetText(), "c\r\na\r\nB\r\n");
        EXPECT_EQ(list->GetObject(list->IndexOf("b")), object);
        EXPECT_THROW(list->GetObject(3), EStringListError);
        list->Remove(object);
        EXPECT_EQ(object.use_count(), 1);
        EXPECT_EQ(list->IndexOf("b"), -1);
    }
}

TEST(QuillaxStringList, SavesUntouchedLinesAsTheyWere)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a\nb\r\nc\n", "a\nnew\nb\r\nc\n"},
        {"\xEF\xBB\xBF"
         "a\r\nb\r",
         "\xEF\xBB\xBF"
         "a\r\nnew\r\nb\r"},
        {"caf\xE9", "caf\xE9\nnew"},
        {"a\nb\0c"s, "a\nnew\nb\0c"s},
    };
    for (const auto& [before, after] : cases) {
        const TScratchFolder folder{{"file", before}};
        TQuillaxStringList list;
        list.LoadFromFile(folder / "file");
        list.SaveToFile(folder / "same");
        list.Insert(1, "new");
        list.SaveToFile(folder / "file");
        EXPECT_EQ(folder.Read("same"), before);
        EXPECT_EQ(folder.Read("file"), after);
    }
    TQuillaxStringList list;
    list.SetText("a\nb\r\n");
    EXPECT_EQ(list.Text(), "a\r\nb\r\n");
    list.SetText("a\n");
    EXPECT_EQ(list.Text(), "a");
}

TEST(JQStringBuilder, KeepsTheUsedLengthWithinTheCapacity)
{
    const auto builder = CreateStringBuilder();
    builder->AddLine(QString(1023, 'a'));
    EXPECT_EQ(builder->GetBufferLength(), 2048);
    EXPECT_EQ(builder->AsString().size(), 1025);
    builder->SetActualLength(5000);
    EXPECT_EQ(builder->GetActualLength(), 1025);
    builder->SetBufferLength(1);
    builder->AddChar('b');

    const TScratchFolder folder;
    builder->SaveToFile(folder / "text");
    EXPECT_EQ(folder.Read("text"), "\xFF\xFE"
                                   "a\0b\0"s);
}

TEST(StringBuilder, TakesValuesAndChecksRanges)
{
    StringBuilder builder("aaaa");
    builder.Replace('a', 'b', 1, 2).Append(true).Append(u'-', 2).Append(UINT64_MAX).Insert(0, 1.5).Append("xyz", 1, 1);
    EXPECT_EQ(builder.ToString(), "1.5abbaTrue--18446744073709551615y");
    EXPECT_EQ(RaisedBy([] { StringBuilder("aaaa").Replace("a", "b", 3, 2); }), "Argument out of range");

    TQuillaxStringBuilder text("ABab");
    EXPECT_EQ(text.ReplaceNoCase("ab", "xab").ToString(), "xabxab");
    EXPECT_EQ(text.ReplaceNoCase("AB", "", 0, 5).ToString(), "xxab");
    EXPECT_EQ(RaisedBy([&] { text.ReplaceNoCase("a", "b", -1, 1); }),
              "Parameter StartIndex cannot be a negative value");
    EXPECT_EQ(RaisedBy([&] { text.ReplaceNoCase("a", "b", 2, 3); }),
              "Input buffer exceeded for StartIndex = 2, Count = 3");
}

} // namespace Quillax::Test
