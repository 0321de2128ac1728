/*
 * These tests feed argument lists to the static option registry and compare what it did with one
 * expected string. The fixture's constructor clears the registry and registers the same options
 * and commands before each test. The callbacks of the options append to Seen while the registry
 * parses, and the fixture's Parse joins that list with the returned errors, so an expected string
 * shows first what was applied, in order, and then what failed.
 */
#include "Core/Application/CommandLine/OptionsRegistry.h"

#include "Support/Test.h"

#include <QFile>

namespace Quillax::Test {
namespace {

class CommandLine : public testing::Test {
protected:
    CommandLine()
    {
        TOptionsRegistry::Clear();
        // Set here because the registry is static and one of the tests changes the separator to a
        // space.
        TOptionsRegistry::NameValueSeparator = ":";
        ICommandDefinition& global = *TOptionsRegistry::GetDefaultCommand();
        Add(global,
            {.LongName = "out", .ShortName = "o", .HelpText = "Where it all goes, in the end", .HasValue = true});
        global.AddOption({.LongName = "verbose", .HasPlusMark = true, .Apply = [this](const QString& value) {
                              Seen += StringToBoolean(value) ? "verbose" : "silent";
                          }});
        global.AddOption({.LongName = "args", .HasValue = true, .IsOptionFile = true});
        Copy = TOptionsRegistry::RegisterCommand("Copy", "cp", "Copies a file to another place", "", "copy FILE");
        Add(*Copy, {.LongName = "file", .ShortName = "FILE", .Required = true, .IsUnnamed = true});
        TOptionsRegistry::RegisterCommand("secret", "", "", "", "", false);
    }

    void Add(ICommandDefinition& command, TOptionDefinition option)
    {
        // The name is captured by copy because option is a parameter that ends with this call,
        // while the callback runs later, during a parse.
        option.Apply = [this, name = option.LongName](const QString& value) { Seen += name + u'=' + value; };
        command.AddOption(option);
    }

    /// What was applied, and then the errors.
    QString Parse(const QStringList& arguments)
    {
        Seen.clear();
        const auto result = TOptionsRegistry::Parse(arguments);
        return (Seen + result.Errors).join("; ");
    }

    TCommandDefinition Copy;
    QStringList Seen;
};

TEST_F(CommandLine, NamesValuesAndCommands)
{
    // Names match in any case and after --, -, / or @. A value starts after the first separator,
    // so -o:x:y gives x:y. /tmp/a also begins with a slash, but names no option and so fills the
    // unnamed FILE; b finds no unnamed option left and is an error.
    const std::pair<QStringList, const char*> cases[] = {
        {{"--out:\"a b\"", "", "/VERBOSE", "@verbose:off", "-o:x:y"}, "out=a b; verbose; silent; out=x:y"},
        {{"COPY", "/tmp/a", "-o:x", "b"}, "file=/tmp/a; out=x; Unknown option : b"},
        {{"copy"}, "Required parameter <FILE> was not specified"},
        {{"-nope:1", "-out", "-verbose:maybe", "-verbose"},
         "verbose; Unknown command line option : -nope:1; Option [out] expected a following :<value> but none was "
         "found; Error setting option : verbose to maybe : Invalid value, not boolean"},
    };
    for (const auto& [arguments, expected] : cases)
        EXPECT_EQ(Parse(arguments), expected);

    // An option added after registration counts from the next parse on: FILE gets a, but mode is
    // still missing.
    Add(*Copy, {.LongName = "mode", .Required = true});
    EXPECT_EQ(Parse({"copy", "a"}), "file=a; Required option [mode] was not specified");
    EXPECT_EQ(TOptionsRegistry::Parse({"copy"}).GetCommandName(), "Copy");
    EXPECT_THROW(TOptionsRegistry::RegisterCommand("copy", "", "", "", ""), Exception);
}

TEST_F(CommandLine, TheValueInTheNextArgument)
{
    TOptionsRegistry::NameValueSeparator = " ";
    EXPECT_EQ(Parse({"-o", "/tmp/a:b", "-verbose"}), "out=/tmp/a:b; verbose");
    // /verbose names a known option, so it is applied and not taken as the value of -o, whereas
    // /tmp/a:b above was taken.
    EXPECT_EQ(Parse({"-o", "/verbose"}), "verbose; Option [o] expected a following  <value> but none was found");
    EXPECT_EQ(Parse({"-nope", "plain"}), "Unknown command line option : -nope");
}

TEST_F(CommandLine, ParameterFilesNestButNotInThemselves)
{
    TScratchFolder folder;
    // The byte order mark and the CRLF ends must not become part of an argument. File b is read at
    // the place where a names it, so its 2 lands between 1 and 3.
    folder.Write("a", "\xEF\xBB\xBF-o:1\r\n-args:" + (folder / "b").toStdString() + "\r\n-o:3");
    // The other spelling, ./a, must still be recognised as the file being read, or the two files
    // would call each other without end.
    folder.Write("b", "-o:2\n-args:" + (folder / "./a").toStdString());
    EXPECT_EQ(Parse({"-args:" + folder / "none", "-args:" + folder / "a"}),
              "out=1; out=2; out=3; Parameter File [" + folder / "none" +
                  "] does not exist; Error parsing Parameter File [" + folder / "./a" +
                  "] : The file is already being read");
}

TEST_F(CommandLine, AParameterFileTooLargeToReadIsRefusedUnreadAndNamesAreShownEscaped)
{
    TScratchFolder folder;
    QFile large(folder / "large\x1B[2J");
    // Resizing gives the file its length without writing contents: 2^30 + 1 = 1073741825 bytes,
    // one more than the limit.
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize((qint64(1) << 30) + 1));
    const QString shown = folder / "large\\x1B[2J";
    EXPECT_EQ(Parse({"-args:" + folder / "no\nne", "-args:" + large.fileName()}),
              "Parameter File [" + folder / "no\\x0Ane" + "] does not exist; Error parsing Parameter File [" + shown +
                  "] : Invalid parameter file: " + shown +
                  " is 1073741825 bytes, larger than the 1073741824 bytes that the setting MaxZipEntrySize allows");
}

TEST_F(CommandLine, UsageIsAlignedAndWrapped)
{
    // Descriptions start at column 18 and have 40 - 18 = 22 characters a line. "Where it all goes,
    // in" takes 21, so "the end" wraps.
    TOptionsRegistry::DescriptionTab = 18;
    TOptionsRegistry::ConsoleWidth = 40;
    Copy->Examples += "copy a";
    const auto usage = [](const QString& command) {
        QString text;
        TOptionsRegistry::PrintUsage(command, [&](const QString& line) { text += TrimRight(line) + u'\n'; });
        return text;
    };
    const QString options = R"( -args:<args>
 -out|-o:<out>    Where it all goes, in
                  the end

 -verbose +
)";
    // The command registered with false as its last argument, secret, is not listed.
    EXPECT_EQ(usage(""), R"(
Usage : test.core [command] [options]

Commands :
 Copy             Copies a file to
                  another place


Options:
)" + options);
    EXPECT_EQ(usage("COPY"), "Usage: test.core copy FILE\n\nCopies a file to another place\n\nOptions:\n <FILE>\n" +
                                 options + "\nExamples :\n\n  test.core copy a\n");
    EXPECT_EQ(usage("other"), "Unknown command : other\n");
}

TEST(StringUtils, SplitDropsEmptyPiecesAndKeepsALeadingSeparator)
{
    EXPECT_THAT(TStringUtils::Split(",a,,b,", ","), testing::ElementsAre(",a", "b"));
}

} // namespace
} // namespace Quillax::Test
