/*
 * Covers the YAML library from text to tree and back: how scalars and structure are read, the
 * wording and place of errors, writing, typed access to values, timestamps and path queries. Most
 * reading tests are tables of a text and its expected outcome, run through Read, which gives the
 * tree as compact JSON or else the error message. Compact serves the other tests in the same way,
 * so differently written documents can be compared by content. One test exchanges files with a
 * Python script in a fixed order: it writes, this side reads and writes, and it checks.
 */
#include "yaml/Yaml.h"

#include "Support/Test.h"
#include "Support/TimeZone.h"
#include "yaml/DateUtils.h"

namespace Quillax::Test {
namespace {

const TYAMLParserOptions Json{.JSONMode = true};

// Layout drops out of this form, so the block and the flow spelling of one value give the same
// text.
QString Compact(const TRef<TYAMLValue>& value)
{
    TYAMLEmitOptions options;
    options.PrettyPrint = false;
    return TYAML::WriteToJSONString({value, options});
}

/// The text as compact JSON with single quotes, or its error.
QString Read(const QString& text, const TYAMLParserOptions& options = {})
{
    try {
        // Quotes inside strings are replaced too: a string holding x after a double quote appears
        // with \' in the expected text.
        return Compact(TYAML::LoadFromString(text, options).Root).replace('"', '\'');
    } catch (const EYAMLParseException& error) {
        return error.Message();
    }
}

/// Each key one level deeper than the one before.
QString BlockMappings(int depth)
{
    // BlockMappings(2) is "k:\n k:\n"; the innermost key has no value and reads as null.
    QString text;
    for (int level = 0; level < depth; ++level)
        text += QString(level, ' ') + "k:\n";
    return text;
}

void ExpectReads(std::initializer_list<std::pair<QString, QString>> cases, const TYAMLParserOptions& options = {})
{
    // Cuts the text in the message, as some cases are 100,000 characters long.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Read(text, options), expected) << text.left(60);
}

} // namespace

// A scalar gets a type only if its whole text fits the form: 1_000 is a number, while 1_a, 0xZZ
// and 10px stay strings. The spelling of words counts as well, so NO is false but No is a string,
// and Null is null but NULL is a string.
TEST(YamlReader, TypesPlainScalarsAndReadsThemToTheirEnd)
{
    // 0xFFFFFFFF comes out as -1, the 32 bits read as a signed number, while the decimal
    // 18446744073709551615 keeps its value. Infinity is written as null because JSON has no such
    // number. Continued lines of a plain scalar are joined by a blank, and an empty line becomes a
    // line break; inside it a dash, a quote or a star is ordinary text. A backslash at the end of
    // a quoted line joins the next line without its indentation, so "a" and "b" give 'ab'.
    ExpectReads({
        {"[yes, On, NO, No, TRUE, ~, Null, NULL]", "[true,true,false,'No','TRUE',null,null,'NULL']"},
        {"[0x1F, 0xFFFFFFFF, 0o17, 0b101, 1_000, +5, 1.50, 1e3, 18446744073709551615]",
         "[31,-1,15,5,1000,5,1.5,1000,18446744073709551615]"},
        {"[10px, 3f2a, 12:30, 1.2.3, 0xZZ, 1., .5, 1_a, .inf]",
         "['10px','3f2a','12:30','1.2.3','0xZZ','1.','.5','1_a',null]"},
        {"a: hello, world [x]\nu: http://h/p#f # note\nt: 12:30\nd: -",
         "{'a':'hello, world [x]','u':'http://h/p#f','t':'12:30','d':'-'}"},
        {"a:b", "{'a':'b'}"},
        {"- http://h\n- long\n  text", "['http://h','long text']"},
        {"a: see\n  http://h [1]\n  - 1_000 'x'\n\n  *more # note\n  b: 1",
         R"({'a':'see http://h [1] - 1_000 'x'\n*more','b':1})"},
        {R"(["\x41\u00e9\U0001F600\t", 'it''s', "a\)"
         "\n  b\"]",
         R"(['Aé\uD83D\uDE00\t','it's','ab'])"},
    });
}

// Covers where a value belongs when only its column tells. A sequence may start in the column of
// its key, and an entry followed by nothing is null, also with an anchor on it, so *x is null as
// well. In flow collections columns don't count, and even a tab may lead a line.
TEST(YamlReader, FollowsIndentation)
{
    // Line breaks of block scalars come out as CR LF. A plain | keeps one break at the end, -
    // drops it and + keeps the empty lines too, so d ends in two breaks. A merged mapping adds
    // only missing keys: m keeps its own y of 3 and gains x. A set is written as a JSON array, and
    // a and A count as one member of it.
    ExpectReads({
        {"", "null"},
        {"list:\n- a: 1\nother: 2", "{'list':[{'a':1}],'other':2}"},
        {"- \n- b\n- k:\n- \n  - - 1\n    - 2\n-\n  x: 1", "[null,'b',{'k':null},[[1,2]],{'x':1}]"},
        {"a:\r\n  b:\r\n   \r\n  # note\r\n  c: &x\r\nd: *x", "{'a':{'b':null,'c':null},'d':null}"},
        {"a: {\n\t\"b\": [1\n   , 2\n ]\n}", "{'a':{'b':[1,2]}}"},
        {"a: | # note\n  x\n    y\n\nb: >-\n  p\n  q\n\n  r\nc: |\nd: |+\n  z\n\n",
         R"({'a':'x\r\n  y\r\n','b':'p q\r\nr','c':'','d':'z\r\n\r\n'})"},
        {"a:\n  b: |2\n    x\n  c: 1", R"({'a':{'b':'  x\r\n','c':1}})"},
        {"base: &b {x: 1, y: 2}\nm:\n  y: 3\n  <<: *b\nn:\n  <<: [*b]",
         "{'base':{'x':1,'y':2},'m':{'y':3,'x':1},'n':{}}"},
        {"s: !!set\n  ? a\n  ? A\nt: !!set {b: 1}\ni: !!str 1", "{'s':['a'],'t':['b'],'i':'1'}"},
    });
}

// Lines and columns count from one. The place is where the reader stands when it notices the
// fault, which can be past the culprit: the unterminated "a: \"x" has five characters and is
// reported at column 6.
TEST(YamlReader, SaysWhatIsWrongAndWhere)
{
    // An anchor becomes known only when its value is complete, so "&x [*x]" is undefined and no
    // value can contain itself. Depth is checked on the way down, which stops the 100,000 brackets
    // at column 257. The depth behind an alias counts too: 200 levels in a and 100 in b would each
    // pass, but *a inside the 100 makes 300. It is refused at column 106, right after the three
    // characters of "b: ", the brackets and the alias.
    ExpectReads({
        {"a: 1\nstray\nb: 2", "Unexpected token in value context : Value at line 2, column 1"},
        {"a: ---x", "Unexpected token in value context : DocStart at line 1, column 4"},
        {"a:\n\tb: 1", "Tabs are not allowed for indentation in YAML at line 2, column 1"},
        {"a: \"x", "Unterminated quoted string at line 1, column 6"},
        {"\"\\q\"", "Invalid escape sequence: \\q at line 1, column 3"},
        {"\"\\u12\"", "Invalid Unicode escape sequence: \\u requires 4 hex digits at line 1, column 6"},
        {"[1,]", "Unexpected closing bracket \"]\" - no matching opening bracket at line 1, column 4"},
        {"[1", "Unexpected end of file in flow sequence (missing \"]\") at line 1, column 3"},
        {"{a, b}", "Expected Colon but got Comma at line 1, column 3"},
        {"{a: 1,}", "Expected key in flow mapping at line 1, column 7"},
        {"{} x", "Unexpected text after closing brace at line 1, column 4"},
        {"a: &x [*x]", "Undefined alias \"x\" at line 1, column 10"},
        {"[&x 1, &x 2]", "Anchor \"x\" already defined at line 1, column 12"},
        {"a: & 1", "Invalid anchor name at line 1, column 5"},
        {"a: * 1", "Invalid alias name at line 1, column 5"},
        {"a: }", "Unexpected closing brace \"}\" - no matching opening brace at line 1, column 4"},
        {"['a' 'b']", "Expected \",\" or \"]\" in flow sequence at line 1, column 6"},
        {"{a: 1]", "Expected \",\" or \"}\" in flow mapping at line 1, column 6"},
        {"{a: 1,", "Unexpected end of file in flow mapping (expected key) at line 1, column 7"},
        {"[],", "Unexpected comma after closing bracket at line 1, column 3"},
        {"[]{", "Unexpected token after closing bracket: LBrace at line 1, column 3"},
        {"?\n  a", "complex keys in non flow format are not currently supported at line 1, column 1"},
        {"a: >2\n   x", "bad indentation of a mapping entry at  at line 2, column 4"},
        {"%YAML 1.1\n%YAML 1.1", "Multiple YAML directives are not allowed in the same document at line 2, column 1"},
        {"%YAML 1.0", "Incompatible YAML version 1.0 at line 1, column 1"},
        {"a: ! 1", "Invalid tag name at line 1, column 5"},
        {"!!set a", "Cannot apply !!set tag to scalar value at line 1, column 8"},
        {"!!int a", "Invalid integer value \"a\" for !!int tag at line 1, column 8"},
        {"!!str a: b\nc: d", "Invalid string value \"\" for !!str tag at line 1, column 7"},
        {"a: 'b': c", "Mapping values are not allowed on the line of their key at line 1, column 4"},
        {"---\n%YAML 1.2\na: 1", "Unexpected token in value context : Directive at line 2, column 1"},
        {"a: @b", "Invalid characters in unquoted string: \"@b\" at line 1, column 6"},
        {"%YAML 2.0\n---", "Unsupported YAML version 2.0 - major version 2 not supported at line 1, column 1"},
        {"%TAG e! x", "TAG handle must start with \"!\" at line 1, column 1"},
        {QString(100000, '['), "Maximum nesting depth exceeded at line 1, column 257"},
        {"a: &a " + QString(200, '[') + QString(200, ']') + "\nb: " + QString(100, '[') + "*a",
         "Maximum nesting depth exceeded at line 2, column 106"},
        {BlockMappings(256), "Maximum nesting depth exceeded at line 256, column 258"},
    });
    // The same parser under JSON rules. A bare word such as hello is still read as a string, but
    // TRUE is refused as a misspelt literal.
    ExpectReads(
        {
            {"[hello, 1.5e2]", "['hello',150]"},
            {"['a']", "Single-quoted strings are not valid in JSON at line 1, column 2"},
            {"{a: 1}", "Object keys must be quoted strings in JSON at line 1, column 2"},
            {"[.5]", "Decimal numbers must have a leading digit before the dot in JSON at line 1, column 2"},
            {"[1e]",
             "Invalid number format in JSON: exponent must have at least one digit after e/E at line 1, column 4"},
            {"[,1]", "Missing array element: array cannot start with comma in JSON at line 1, column 2"},
            {"[1,,2]", "Missing array element: consecutive commas are not allowed in JSON at line 1, column 4"},
            {"[\"a\": 1]", "Invalid syntax: object key-value pairs are not allowed in JSON arrays at line 1, column 2"},
            {"[01]", "Numbers with leading zeros are not valid in JSON at line 1, column 3"},
            {"[1,]", "Missing array element: trailing comma is not allowed in JSON at line 1, column 4"},
            {"[\"\\a\"]", "Invalid escape sequence in JSON: \\a is not supported at line 1, column 4"},
            {"[TRUE]",
             "Invalid literal value in JSON: \"TRUE\". JSON only supports true, false, null, numbers, and quoted strings. at line 1, column 6"},
        },
        Json);
    // Without this setting a repeated key replaces the earlier value, as the test of mappings of
    // both sizes shows under the JSON options.
    EXPECT_EQ(Read("a: 1\na: 2", {TYAMLDuplicateKeyBehavior::dkError}),
              "duplicated mapping key : \"a\" at line 2, column 1");
}

TEST(YamlReader, ReadsSeveralDocumentsAndFilesByTheirMarkAndName)
{
    // The two marks in a row enclose an empty document, hence the null in the middle, and the
    // closing "..." opens no fourth one. Anchors belong to their document, so x may be defined
    // again; within one document that is an error.
    const auto documents = TYAML::LoadAllFromString("a: &x 1\n---\n---\nb: &x 2\n...\n");
    // The blanks and line breaks are only the indentation of the output, as no string here
    // contains one.
    EXPECT_EQ(TYAML::WriteToJSONString(documents).remove(' ').remove(CRLF), R"([{"a":1},null,{"b":2}])");
    EXPECT_EQ(TYAML::LoadAllFromString(TYAML::WriteToString(documents)).size(), 3u);
    // Documents are numbered from one in the message: "1" is the first and "*x" the second.
    EXPECT_THAT(RaisedBy([] { TYAML::LoadAllFromString("1\n---\n*x"); }),
                HasText("Error in document 2: Undefined alias"));
    EXPECT_THROW(TYAML::LoadAllFromString("1\n---\n!!int a"), EYAMLParseException);

    // A document marker ends even a block scalar at the root.
    const auto blocks = TYAML::LoadAllFromString("|\n text\n...\n%YAML 1.2\n--- >\nfolded\n---\nb: 1\n");
    EXPECT_EQ(TYAML::WriteToJSONString(blocks).remove(' ').remove(CRLF), R"(["text\r\n","folded\r\n",{"b":1}])");

    // The UTF-16 text contains a zero byte, so its length is given; a string built from the
    // pointer alone would stop there. For strict.JSON the extension turns on the JSON rules
    // whatever its case, and these refuse the unquoted key.
    const TScratchFolder folder{{"wide.yml", std::string("\xFF\xFE\xE9\0", 4)}, {"strict.JSON", "{a: 1}"}};
    EXPECT_EQ(TYAML::LoadFromFile(folder / "wide.yml").Root->AsString(), "é");
    EXPECT_THROW(TYAML::LoadFromFile(folder / "strict.JSON"), EYAMLParseException);
}

TEST(YamlWriter, KeepsDirectivesTagsAndComments)
{
    // Already laid out the way the writer does it, including the blank after "b:" and "!!set",
    // since the output must match it to the character.
    const QString text =
        "%YAML 1.1\n%TAG !e! tag:example:\n---\nk: !foo 1 # why\nn: !e!bar x\nlist:\n  # first\n  - a: |-\n"
        "      x\n      y\n    b: \n  -\n    - 1\n  - {}\ns: !!set \n  ? a\n";
    TYAMLDocument document = TYAML::LoadFromString(text);
    document.Options.EmitYAMLDirective = document.Options.EmitTagDirectives = true;
    // Literal style with stripping is the "|-" that the text uses for its two-line value.
    document.Options.BlockScalarStyle = TYAMLBlockScalarStyle::bssLiteral;
    document.Options.BlockChompingIndicator = TYAMLBlockChompingIndicator::bciStrip;
    // The text has bare line feeds, which must first be turned into the line breaks the writer
    // uses.
    EXPECT_EQ(document.ToYAMLString(), AdjustLineBreaks(text));
}

TEST(YamlWriter, NestsNoDeeperThanTheReaderGoes)
{
    // 255 levels are the most the reader takes; BlockMappings(256) fails in the table of errors.
    // What the writer makes of them must therefore be readable again.
    const TYAMLDocument document = TYAML::LoadFromString(BlockMappings(255));
    EXPECT_EQ(document.ToYAMLString().count("k:"), 255);
    EXPECT_EQ(Compact(TYAML::LoadFromString(document.ToYAMLString()).Root), Compact(document.Root));
}

TEST(YamlAndPython, ReadEachOthersOutput)
{
    const TScratchFolder folder;
    // Runs one step of the script inside the scratch folder, where both sides find each other's
    // files by name.
    const auto python = [&](const QString& step) {
        return ShellOutput("cd " + ShellWord(folder.Path()) + " && /usr/bin/python3 " +
                           ShellWord(SourcePath("Tests/yaml/peer.py")) + ' ' + step);
    };
    // Must come first: it makes the four files that are read below.
    python("write");
    TYAMLDocument document = TYAML::LoadFromFile(folder / "compact.json");
    const QString expected = Compact(document.Root);
    for (const char* name : {"compact.json", "indented.json", "tabs.json", "block.yaml"}) {
        const QString text = QString::fromStdString(folder.Read(name));
        // From a string the text is read under YAML rules even if it is JSON; from a file the
        // extension chooses the rules. Both must agree with the first reading.
        EXPECT_EQ(Compact(TYAML::LoadFromString(text).Root), expected) << name;
        EXPECT_EQ(Compact(TYAML::LoadFromFile(folder / name).Root), expected) << name;
    }

    TYAML::WriteToJSONFile(document, folder / "ours.json");
    // Three formats with three indents make nine files, and with ours.json that gives the ten that
    // the script reports as equal.
    for (const auto format : {TYAMLOutputFormat::yofBlock, TYAMLOutputFormat::yofFlow, TYAMLOutputFormat::yofMixed}) {
        for (const int indent : {1, 2, 4}) {
            document.Options.Format = format;
            document.Options.SetIndentSize(indent);
            const QString file = folder / QString("ours-%1-%2.yaml").arg(int(format)).arg(indent);
            document.WriteToFile(file);
            EXPECT_EQ(Compact(TYAML::LoadFromFile(file).Root), expected) << file;
        }
    }
    EXPECT_EQ(python("check"), "10 equal\n");
}

TEST(YamlValues, TypedAccessConvertsStoresDefaultsAndRefusesOtherKinds)
{
    const auto mapping = TYAML::CreateMapping().AsMapping();
    // The currency is an integer scaled by 10,000, so 125000 stands for 12.5.
    mapping->SetValue("price", TYAMLCurrency{125000});
    mapping->SetValue("when", TYAMLUtcDateTime{EncodeDateTime(2001, 12, 14, 21, 59, 43, 100)});
    // An empty string given without quotes or a tag turns into null in the output below.
    mapping->AddOrSetValue("empty", "");
    // The mapping has no "list" yet: GetArray creates and stores it. The tag makes the text "42" a
    // number.
    mapping->GetArray("list")->AddValue("42", "!!int");
    // Reading an absent key returns the default and also stores it, which is why "absent": 0
    // appears in the output below and this line must run before it.
    EXPECT_EQ(mapping->GetObjectInt("absent"), 0);
    EXPECT_EQ(Compact(mapping),
              R"({"price":12.5,"when":"2001-12-14T21:59:43.100Z","empty":null,"list":[42],"absent":0})");
    EXPECT_EQ(mapping->GetObjectCurrency("price").Scaled, 125000);
    // "absent" is an integer by now, and the access as a float refuses it instead of converting
    // it.
    EXPECT_EQ(RaisedBy([&] { mapping->GetObjectFloat("absent"); }), "Value is not a float");
    EXPECT_EQ(RaisedBy([&] { mapping->GetArray("list")->GetInt(-1); }), "Index > 1");
    // The same check as in the reader, but without a line and column, as the value came from no
    // text.
    EXPECT_EQ(RaisedBy([&] { mapping->AddOrSetValue("bad", "abc", "!!int"); }),
              "Invalid integer value \"abc\" for !!int tag");
}

// Small mappings search their keys and large ones index them: both keep the order and replace in place.
TEST(YamlValues, AMappingOfAnySizeKeepsItsKeysInOrderAndReplacesInPlace)
{
    for (const int count : {3, 40}) {
        QString text = "{";
        for (int key = 0; key < count; ++key)
            text += QString("\"k%1\": %1, ").arg(key);
        // The repeated k1 adds no entry, while "" and "last" do, hence count + 2. k1 keeps index 1
        // and takes the later value.
        text += "\"k1\": \"again\", \"\": 0, \"last\": true}";
        const auto mapping = TYAML::LoadFromString(text, Json).AsMapping();
        EXPECT_EQ(mapping->GetCount(), count + 2);
        EXPECT_TRUE(mapping->ContainsKey(""));
        EXPECT_EQ(mapping->GetKey(1), "k1");
        EXPECT_EQ(mapping->GetObjectString("k1"), "again");
        EXPECT_EQ(mapping->GetObjectInt(QString("k%1").arg(count - 1)), count - 1);
        EXPECT_EQ(mapping->Keys().last(), "last");
        EXPECT_EQ(mapping->Values().back()->AsBoolean(), true);
        // The start of a key is not enough to find it.
        EXPECT_FALSE(mapping->TryGetValue("k"));
        // Clear must also empty whatever finds the keys; a leftover would still report k1 or
        // disturb adding it again.
        mapping->Clear();
        EXPECT_FALSE(mapping->ContainsKey("k1"));
        mapping->AddOrSetValue("k1", "new");
        EXPECT_EQ(Compact(mapping), R"({"k1":"new"})");
    }
}

TEST(YamlValues, AValueHasItsParentForAsLongAsThatExists)
{
    TYAMLDocument document = TYAML::LoadFromString("a: [1]");
    // Only the item is held on to, not the sequence it lies in.
    const auto item = document.Query("$.a[0]")->GetItem(0);
    EXPECT_EQ(item->FindRoot(), document.Root);
    // Drops the last reference to the root. The link to the parent does not keep it alive, so
    // GetParent gives null afterwards and not a dangling reference.
    document = {};
    EXPECT_FALSE(item->GetParent());
}

TEST(YamlValues, TimestampsFollowTheirZone)
{
    // Gives the test a fixed local zone, so the results do not depend on the machine.
    const TCentralEuropeanZone zone;
    const auto utc = [](const char* text) {
        return TYAMLDateUtils::UTCDateToISO8601Str(TYAMLDateUtils::ISO8601StrToUTCDateTime(text));
    };
    // Five hours behind UTC means adding five: 21:59:43 becomes 02:59:43 on the next day.
    EXPECT_EQ(utc("2001-12-14T21:59:43.10-05:00"), "2001-12-15T02:59:43.100Z");
    // A time without an offset is taken as local, so noon in July, at +02:00, is 10:00 in UTC.
    EXPECT_EQ(utc("20010701 120000"), "2001-07-01T10:00:00Z");
    EXPECT_EQ(TYAMLDateUtils::LocalDateToISO8601Str(TYAMLDateUtils::ISO8601StrToLocalDateTime("2001-07-01T10:00Z")),
              "2001-07-01T12:00:00+02:00");
    // The default for an absent date is the first day of year 1.
    EXPECT_EQ(TYAML::CreateMapping().AsMapping()->GetObjectUtcDateTime("absent").Value, EncodeDate(1, 1, 1));
    // The text has the form of a date, but February has no 30th, so it fails when the date is
    // made.
    EXPECT_THAT(RaisedBy([&] { utc("2001-02-30"); }), HasText("Error creating datetime"));
    // Text after the timestamp makes the whole a string, quote included.
    EXPECT_EQ(Read("2001-12-14 21:59:43\"x"), R"('2001-12-14 21:59:43\'x')");
}

TEST(YamlPaths, SelectValuesOrSayWhatIsWrong)
{
    const TYAMLDocument document =
        TYAML::LoadFromString("n: [0, 1, 2, 3, 4]\nlimit: 9\nbooks:\n- {name: a, price: 8.5, tags: []}\n"
                              "- {name: '', price: 12, tags: [x], more: {name: c}}");
    // An index list answers in the order asked and leaves out what does not exist: [1,0,9] gives 1
    // and 0. A slice may count from the end, a single index may not. In a filter @ is the item and
    // $ the root, so $.limit compares each price with 9, and a bare @.name is false for the empty
    // name. For !(@ != 0) only 0 passes, which with @ >= 3 gives 0, 3 and 4.
    const std::pair<QString, const char*> cases[] = {
        {"$.books[1]['more'].*", "['c']"},
        {"$..name", "['a','','c']"},
        {"$..*", "[]"},
        {"$.n[1,0,9]", "[1,0]"},
        {"$.n[-2:]", "[3,4]"},
        {"$.n[::2]", "[0,2,4]"},
        {"$.n[3:1]", "[3,4]"},
        {"$.n[?(@ >= 3 || !(@ != 0))]", "[0,3,4]"},
        {"$.books[?(@.price < $.limit && @.tags empty)].name", "['a']"},
        {"$.books[?(@.name == '')].price", "[12]"},
        {"$.books[?(@.name)].price", "[8.5]"},
        {"$.books[?(@.tags size 1)].price", "[12]"},
        {"$.books[?(@.name =~ 'a')]", "[]"},
        {"n", "A YAML path must start with a root ($) operator."},
        {"$.n[-1]", "Negative array index in YAML path not allowed."},
        {"$.n[1:2:3:4]", "Too many slice arguments in YAML path."},
        {"$['a\"]", "Quote mismatch in YAML path."},
        {"$.n[?(@ == two)]", "Invalid operand in filter expression."},
        {"$.n[?" + QString(100000, '('), "Invalid filter expression in YAML path."}};
    for (const auto& [path, expected] : cases) {
        QString result;
        const QString error =
            RaisedBy<EYAMLPathError>([&] { result = Compact(document.Query(path)).replace('"', '\''); });
        // A query that works gives at least "[]", so an empty result means that it raised, and the
        // message is compared instead.
        EXPECT_EQ(result.isEmpty() ? error : result, QString(expected)) << path.left(60);
    }
    // Two prices match and the first in document order is returned. Where nothing matches, the
    // next line gets an empty reference and no exception.
    EXPECT_EQ(document.QuerySingle("$..price")->AsFloat(), 8.5);
    EXPECT_FALSE(document.QuerySingle("$.nothing"));
}

} // namespace Quillax::Test
