/*
 * Holds ReadPlainJSON against the general TYAMLParser. For plain JSON both must build the same
 * tree, which Dump turns into text for the comparison; for other input ReadPlainJSON must return
 * an empty optional, and the TYAML::Load functions must then give what the general reader gives.
 * Fixed samples, a random generator and both input forms, UTF-16 text and UTF-8 bytes, feed these
 * checks. The later tests load through TYAML and look at sharing between threads, changes to a
 * loaded tree, large files and pipes.
 */
#include "yaml/JsonReader.h"

#include "Support/Test.h"
#include "yaml/Parser.h"
#include "Platform/Files/Stream.h"
#include "yaml/Yaml.h"

#include <fcntl.h>
#include <future>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace Quillax::Test {
namespace {

// Puts the general reader under JSON rules, since ReadPlainJSON takes no options and would
// otherwise be compared with a YAML reading.
const TYAMLParserOptions Json{.JSONMode = true};

/// Every kind, text, key and item of a value, and whether each item knows its collection.
QString Dump(const TRef<TYAMLValue>& value)
{
    // The number of the type goes first, so the string "1" and the number 1 differ in the dump
    // even where their raw text is the same.
    QString text = QString::number(int(value->GetValueType())) + ':' + value->GetRawValue();
    if (!value->IsCollection())
        return text;
    const auto collection = value->AsCollection();
    const std::vector<TRef<TYAMLValue>> items = collection->Values();
    for (std::size_t index = 0; index < items.size(); ++index) {
        const bool knowsParent = items[index]->GetParent() == value;
        // In Qt a null string equals an empty one, so a null key gets a mark of its own; without
        // it a missing key would pass for the key "".
        const QString key = value->IsMapping() ? value->AsMapping()->GetKey(int(index)) : QString();
        text += (value->IsMapping() ? '{' + key + (key.isNull() ? "(null)=" : "=") : QString("[")) +
                Dump(items[index]) + (knowsParent ? "" : "(orphan)") + (value->IsMapping() ? '}' : ']');
    }
    return text;
}

/// What the general reader makes of the text, or its error.
QString GeneralReading(const QString& text)
{
    try {
        return Dump(TYAMLParser(TInputReader(text), Json).Parse().Root);
    } catch (const EYAMLParseException& error) {
        // An error becomes the result. In ExpectSameReading it can't equal a dump, so a text that
        // only the general reader refuses fails there.
        return error.Message();
    }
}

QString Reading(const std::optional<TYAMLDocument>& document)
{
    // This text is neither a dump nor an error message, so ExpectSameReading also fails when
    // ReadPlainJSON declines a text it should have read.
    return document ? Dump(document->Root) : "(left to the general reader)";
}

/// A document of every kind of JSON value, nested at random, with blanks between its tokens.
class TRandomJSON {
public:
    // One seed repeats the same documents from run to run with the same build. Another compiler or
    // standard library may give others, because the order in which + evaluates its operands and
    // the algorithm of the distribution are left open by the language.
    explicit TRandomJSON(unsigned seed) : FRandom(seed) {}

    QString Document() { return Blanks() + Value(0) + Blanks(); }

private:
    QString Value(int depth)
    {
        // Cases 6 and 7, the collections, can be drawn only while depth is below 4. At depth 4
        // just the six scalar cases are left, which ends the recursion.
        switch (Pick(depth < 4 ? 8 : 6)) {
        case 0:
            return Pick(2) ? "true" : "false";
        case 1:
            return "null";
        case 2:
            return Number();
        // Strings hold three of the case numbers: three values in eight are strings on the upper
        // levels and half of them at depth 4.
        case 3:
        case 4:
        case 5:
            return String();
        case 6:
            return Items(depth, '[', ']', [this, depth] { return Value(depth + 1); });
        default:
            return Items(depth, '{', '}',
                         [this, depth] { return String() + Blanks() + ':' + Blanks() + Value(depth + 1); });
        }
    }

    template <class TItem>
    QString Items(int, char opener, char closer, TItem item)
    {
        QString text(opener);
        // Pick(5) runs once, in the loop's initializer, and gives zero to four items. The comma
        // goes in front of each item but the first, so no trailing comma can arise; with no items
        // the result is "[]" or "{}".
        for (int count = Pick(5), index = 0; index < count; ++index)
            text += (index ? "," : "") + Blanks() + item() + Blanks();
        return text + closer;
    }

    QString Number()
    {
        // Each form is a legal JSON number. The one of 24 digits does not fit into 64 bits, and
        // "-0" and the exponents test that the spelling is handled alike by both readers.
        static const char* const forms[] = {"0",   "-0",   "7",       "-12", "123456789012345678901234", "1.5", "-0.25",
                                            "1e5", "2E+3", "-3.5e-7", "0.0"};
        return forms[Pick(std::size(forms))];
    }

    /// Short keys repeat, as they do in a file of records.
    QString String()
    {
        static const char* const pieces[] = {"id",      "name",
                                             "",        "a b",
                                             "\\\"",    "\\\\",
                                             "\\/",     "\\b\\f\\n\\r\\t",
                                             "\\u00e9", "\\uD83D\\uDE00",
                                             "\\ud800", "é",
                                             "ß",       "€",
                                             "😀",       "中文",
                                             "\t",      "<<",
                                             "#",       ": ",
                                             "- ",      "true",
                                             "12"};
        QString text = "\"";
        // Zero to two pieces: a third of the strings are empty, also as keys.
        for (int count = Pick(3), index = 0; index < count; ++index)
            text += QString::fromUtf8(pieces[Pick(std::size(pieces))]);
        return text + '"';
    }

    QString Blanks()
    {
        // The empty string stands twice, so a third of the places get no blank.
        static const char* const blanks[] = {"", "", " ", "\n", "\r\n  ", "\t"};
        return blanks[Pick(std::size(blanks))];
    }

    // Gives 0 to count - 1. The count must not be zero: count - 1 would wrap round to the largest
    // std::size_t.
    int Pick(std::size_t count) { return int(std::uniform_int_distribution<std::size_t>(0, count - 1)(FRandom)); }

    std::mt19937 FRandom;
};

void ExpectSameReading(const QString& text)
{
    const QString expected = GeneralReading(text);
    EXPECT_EQ(Reading(ReadPlainJSON(QStringView(text))), expected) << text.left(80);
    // The UTF-8 bytes are a temporary that lasts until the end of the statement; Reading has
    // dumped the document by then.
    EXPECT_EQ(Reading(ReadPlainJSON(QByteArrayView(text.toUtf8()))), expected) << text.left(80);
}

QString Nested(int depth)
{
    // Nested(2) is "[[1]]".
    return QString(depth, '[') + "1" + QString(depth, ']');
}

} // namespace

TEST(JsonReader, GivesWhatTheGeneralReaderGives)
{
    // Among these are a repeated key, an empty key and "<<", which JSON treats as plain keys, a
    // bare tab in a string and a scalar as the root. Nested(255) is the deepest text taken; the
    // next test shows 256 being declined.
    for (const QString& text : {
             QString(R"([0, -0, 1e5, 2E+3, -3.5e-7, 123456789012345678901234, true, false, null, "", {}, []])"),
             QString(R"({"a": 1, "b": {"c": [1, {"d": null}]}, "a": [2], "": "empty", "<<": {"x": 1}})"),
             QString::fromUtf8(R"(["\u00e9\uD83D\uDE00\ud800\/\b\f\n\r\t\"\\", "é€😀中文", "tab	inside"])"),
             QString(" \r\n\t\"root\" \n"),
             QString("-12.5"),
             QString("null"),
             Nested(255),
         })
        ExpectSameReading(text);

    // Past sixteen keys a mapping finds them by an index, also the repeated ones.
    QString many = "{";
    // key % 30 gives k0 to k29 and then k0 to k9 again with the values 30 to 39, so the repeats
    // arrive when the mapping is already past sixteen keys.
    for (int key = 0; key < 40; ++key)
        many += QString("\"k%1\": %2, ").arg(key % 30).arg(key);
    ExpectSameReading(many + "\"last\": []}");

    TRandomJSON random(18);
    for (int document = 0; document < 400; ++document)
        ExpectSameReading(random.Document());
}

TEST(JsonReader, LeavesWhatIsNoPlainJSONToTheGeneralReader)
{
    // Nested(256) is proper JSON and is declined for its depth alone. The text with \x0B is
    // written as two literals because the 1 after it is a hex digit and would become part of the
    // escape.
    for (const QString& text : {
             QString(""),
             QString("  \n"),
             QString("[1,]"),
             QString("[,1]"),
             QString("{\"a\":1,}"),
             QString("[01]"),
             QString("[+1]"),
             QString("[.5]"),
             QString("[1.]"),
             QString("[1e]"),
             QString("[-]"),
             QString("[1 2]"),
             QString("{a: 1}"),
             QString("{'a': 1}"),
             QString("\"a\": 1"),
             QString("[1] # note"),
             QString("[\"a\nb\"]"),
             QString(R"(["\x41"])"),
             QString(R"(["\u12"])"),
             QString("[truth]"),
             QString("[2024-01-01]"),
             QString("[0x1F]"),
             QString("---\n[1]"),
             QString("[1]\n---\n[2]"),
             QString("[\"open"),
             QString("[1"),
             QString("{\"a\" 1}"),
             QString("[1]]"),
             QChar(0xFEFF) + QString("[1]"),
             QString("[\x0B"
                     "1]"),
             Nested(256),
         }) {
        EXPECT_FALSE(ReadPlainJSON(QStringView(text))) << text;
        EXPECT_FALSE(ReadPlainJSON(QByteArrayView(text.toUtf8()))) << text;
        // The general reader answers for them, each with its own message and place.
        const QString loaded = [&text] {
            try {
                return Dump(TYAML::LoadFromString(text, Json).Root);
            } catch (const EYAMLParseException& error) {
                return error.Message();
            }
        }();
        // Holds for texts that load after all, such as "[1] # note", as well as for those that
        // fail: then the two messages must agree.
        EXPECT_EQ(loaded, GeneralReading(text)) << text;
    }
    // Bytes that are no UTF-8 go to the decoder of the general reader, which stands in for them.
    for (const QByteArray& bytes :
         {QByteArray("[\"\xC3\"]"), QByteArray("[\"\xED\xA0\x80\"]"), QByteArray("[\"\xF4\x90\x80\x80\"]"),
          QByteArray("[\"\xC0\xAF\"]"), QByteArray("\xEF\xBB\xBF[1]")}) {
        // In turn: a lead byte without its continuation, an encoded surrogate, a code point past
        // U+10FFFF, an overlong form, and a byte order mark before good JSON.
        EXPECT_FALSE(ReadPlainJSON(QByteArrayView(bytes))) << bytes.toHex().toStdString();
        TMemoryStream stream(bytes);
        EXPECT_EQ(Dump(TYAML::LoadFromStream(stream, Json).Root),
                  Dump(TYAMLParser(TInputReader::FromBytes(bytes), Json).Parse().Root));
    }
}

TEST(JsonReader, MakesEachScalarOnceForReadersOnManyThreads)
{
    QString text = "[";
    // Each round adds two items, the string at index 2 * item and the mapping at 2 * item + 1,
    // which makes 4000. Hence index 1998 holds "item 999" and index 3999 the mapping whose n is
    // 1999.
    for (int item = 0; item < 2000; ++item)
        text += QString("%1\"item %2\", {\"n\": %2}").arg(item ? "," : "").arg(item);
    const TYAMLDocument document = TYAML::LoadFromString(text + "]", Json);
    const auto sequence = document.AsSequence();
    ASSERT_EQ(sequence->GetCount(), 4000);

    // Each thread writes only its own slot, so the vectors need no lock. Addresses are kept rather
    // than values, because a second copy of the list or of a scalar would have equal contents but
    // another address.
    std::vector<const std::vector<TRef<TYAMLValue>>*> seen(8);
    std::vector<TYAMLValue*> numbers(8);
    {
        // The jthreads join when this block ends, so the comparisons below read finished slots.
        std::vector<std::jthread> readers;
        for (std::size_t reader = 0; reader < seen.size(); ++reader)
            readers.emplace_back([&, reader] {
                seen[reader] = &sequence->Items();
                // The plain pointer outlives the reference it came from; it is used below while
                // the document still exists.
                numbers[reader] = sequence->GetObj(3999)->TryGetValue("n").get();
            });
    }
    for (std::size_t reader = 1; reader < seen.size(); ++reader) {
        EXPECT_EQ(seen[reader], seen[0]);
        EXPECT_EQ(numbers[reader], numbers[0]);
    }
    EXPECT_EQ(sequence->GetString(1998), "item 999");
    EXPECT_EQ(numbers[0]->AsInteger(), 1999);
    EXPECT_EQ(sequence->GetItem(0)->GetParent(), sequence);
}

TEST(JsonReader, ChangesAfterReadingKeepTheOtherValues)
{
    const TYAMLDocument document =
        TYAML::LoadFromString(R"([{"a": 1, "b": [true, "x"]}, {"a": 2, "b": []}, "s"])", Json);
    const auto records = document.AsSequence();
    const auto first = records->GetObj(0);
    // The changes reach a new key, a replaced item, an appended item and a cleared mapping, while
    // "a", true and "s" stay as they were read; the JSON below must show both.
    first->AddOrSetValue("c", TYAMLScalar(3));
    first->GetArray("b")->SetValue(1, TYAMLScalar("y"));
    first->GetArray("b")->AddValue(TYAMLScalar(4.5));
    records->AddValue(TYAMLScalar("t"));
    records->GetObj(1)->Clear();

    // The two records shared one list of keys, which the change to the first did not touch in the second.
    EXPECT_EQ(TYAML::WriteToJSONString({records,
                                        [] {
                                            TYAMLEmitOptions options;
                                            options.PrettyPrint = false;
                                            return options;
                                        }()}),
              R"([{"a":1,"b":[true,"y",4.5],"c":3},{},"s","t"])");
    // The second record was cleared above, so a fresh pair is needed to see that its keys stay
    // ["a"] when the first gains "z".
    const TYAMLDocument again = TYAML::LoadFromString(R"([{"a": 1}, {"a": 2}])", Json);
    again.AsSequence()->GetObj(0)->AddOrSetValue("z", TYAMLScalar(0));
    EXPECT_EQ(again.AsSequence()->GetObj(1)->Keys(), QStringList{"a"});

    // An item given back to its own sequence is still there when the sequence first changes.
    const auto items = TYAML::LoadFromString(R"(["x", {"a": 1}])", Json).AsSequence();
    items->AddValue(items->Items()[0]);
    items->AddValue(items->Items()[1]);
    ASSERT_EQ(items->GetCount(), 4);
    // The same object now stands at both places; AddValue made no copy.
    EXPECT_EQ(items->GetItem(2), items->GetItem(0));
    EXPECT_EQ(items->GetString(2), "x");
    EXPECT_EQ(items->GetObj(3)->GetObjectInt("a"), 1);
}

TEST(JsonReader, GivesBackTheBytesOfALargeFileAndReadsItAgainWhereItLeavesIt)
{
    // Comes to about 1.3 MB. The two-byte é in each name makes byte and character offsets drift
    // apart, which would show in the records from the middle and the end.
    std::string records = "[";
    for (int record = 0; record < 25'000; ++record)
        records += (record ? ",\n" : "") + std::string(R"({"id": )") + std::to_string(record) +
                   R"(, "name": "user é", "tags": ["a", "b"]})";
    records += "]";
    // The comment at the end is more than JSON, so the general reader reads the file again from its start.
    const TScratchFolder folder{{"plain.json", records}, {"commented.json", records + "\n# end\n"}};
    for (const QString name : {"plain.json", "commented.json"}) {
        const TYAML::TDocuments documents = TYAML::LoadAllFromFile(folder / name);
        ASSERT_EQ(documents.size(), 1u) << name;
        const auto sequence = documents.front().AsSequence();
        ASSERT_EQ(sequence->GetCount(), 25'000) << name;
        EXPECT_EQ(sequence->GetObj(0)->GetObjectInt("id"), 0) << name;
        EXPECT_EQ(sequence->GetObj(24'999)->GetObjectInt("id"), 24'999) << name;
        EXPECT_EQ(sequence->GetObj(12'345)->GetObjectString("name"), "user é") << name;
    }
}

TEST(JsonReader, ReadsAPipeOnceAlsoWhereItLeavesItToTheGeneralReader)
{
    const TScratchFolder folder;
    const QByteArray pipe = (folder / "piped.json").toLocal8Bit();
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
    // Declared before the writer, so the thread has joined before the promise is destroyed.
    std::promise<void> loaded;
    // Opening a pipe for writing blocks until somebody opens it for reading, so the writer needs a
    // thread of its own.
    std::jthread writer([&pipe, done = loaded.get_future()] {
        const std::string text = "[1, 2] # more than JSON\n";
        const int file = open(pipe.constData(), O_WRONLY | O_CLOEXEC);
        EXPECT_EQ(write(file, text.data(), text.size()), ssize_t(text.size()));
        // The reader sees the end of its input only once the writing end is closed.
        close(file);
        // A reader that opens the pipe again would wait for a writer for ever: it is given an empty file instead.
        if (done.wait_for(std::chrono::seconds(10)) == std::future_status::timeout)
            close(open(pipe.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    });
    const QString outcome = [&pipe] {
        try {
            return Dump(TYAML::LoadFromFile(QString::fromLocal8Bit(pipe)).Root);
        } catch (const EYAMLParseException& error) {
            return error.Message();
        }
    }();
    // Releases the writer at once; otherwise its join would last the full ten seconds.
    loaded.set_value();
    EXPECT_EQ(outcome, Dump(TYAML::LoadFromString("[1, 2] # more than JSON\n", Json).Root));
}

} // namespace Quillax::Test
