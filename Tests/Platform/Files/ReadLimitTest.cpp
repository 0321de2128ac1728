/*
 * Checks that reading a whole file accepts exactly the limit and refuses one byte more, whether
 * the size is known beforehand or found out while reading.
 */
#include "Platform/Files/ReadLimit.h"
#include "Platform/Files/Stream.h"
#include "Support/BoundedReads.h"
#include "Support/Test.h"

namespace Quillax::Test {
namespace {

// Turns success and refusal alike into text, so that one table can hold both.
QString Outcome(const QString& file, const QString& kind)
{
    try {
        return QString::number(ReadAllBytes(file, kind).size()) + " bytes read";
    } catch (const std::exception& error) {
        return MessageOf(error);
    }
}

TEST(ReadLimit, AWholeReadTakesUpToTheLimitAndRefusesMoreAlsoFromAFileThatTellsNoSize)
{
    constexpr qint64 Limit = 4096;
    const TReadLimitForTest limit(Limit);
    const TScratchFolder folder;
    // Sets the size without writing any data.
    const auto sparse = [&folder](const QString& name, qint64 size) {
        ShellOutput("truncate -s " + QString::number(size) + ' ' + ShellWord(folder / name));
        return folder / name;
    };
    // A pipe tells no size, so the excess shows only while reading. That is why its message says
    // "holds more than" where the plain file's names 4097 bytes.
    const TFedPipe pipeAtLimit(folder / "pipe at", Limit), pipeOverLimit(folder / "pipe over", Limit + 1);
    const QString allows = "4096 bytes that the setting MaxZipEntrySize allows";
    const struct {
        QString File, Kind, Outcome;
    } cases[] = {
        {sparse("at", Limit), "", "4096 bytes read"},
        {sparse("over\x1B[2J\n", Limit + 1), "test",
         "Invalid test file: " + folder / "over\\x1B[2J\\x0A" + " is 4097 bytes, larger than the " + allows},
        {pipeAtLimit.Path(), "test", "4096 bytes read"},
        {pipeOverLimit.Path(), "test", "Invalid test file: " + pipeOverLimit.Path() + " holds more than the " + allows},
        {"/dev/zero", "", "Too large to read: /dev/zero holds more than the " + allows},
    };
    // The file name with control characters must appear escaped in the message.
    for (const auto& [file, kind, outcome] : cases)
        EXPECT_EQ(Outcome(file, kind), outcome) << file;
}

} // namespace
} // namespace Quillax::Test
