#include "Core/Actions/FileSets/FileListText.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Numbers.h"
#include "Platform/Time/DateTime.h"

#include <gmock/gmock.h>

namespace Quillax::Test {
namespace {

/// The lines one after another, as the log had them before they were made on several threads, with each path shown
/// escaped.
QString JoinedOneByOne(std::span<const TFileRec> files, bool withDateAndSize)
{
    QStringList lines;
    for (const TFileRec& file : files)
        lines.append(withDateAndSize ? ShownEscaped(file.Path) + ", Size:" + IntToStr(file.Size) +
                                           ", Date:" + DateTimeToStr(FileTimeToDateTime(file.Time))
                                     : ShownEscaped(file.Path));
    return lines.join(u"\r\n");
}

/// Runs of files that share a time, of several lengths, so that runs cross the slices of a long list; a few names hold
/// a line break and an escape character.
std::vector<TFileRec> Files(std::size_t count)
{
    std::vector<TFileRec> files;
    std::chrono::sys_seconds time{std::chrono::seconds(1'700'000'000)};
    for (std::size_t n = 0; n < count; ++n) {
        if (n % (n % 7 + 3) == 0)
            time += std::chrono::seconds(2 * (n % 5 + 1));
        const std::int64_t size = n % 11 == 0 ? std::int64_t(n) << 33 : std::int64_t(n * 37 % 1000);
        const QString name = QString("\U0001F600 file%1%2.txt").arg(n).arg(n % 13 == 0 ? "\n\x1B[2J" : "");
        files.push_back({QString("/base/f\u00e4lder%1/").arg(n / 100) + name, time, size});
    }
    return files;
}

TEST(FileListText, HoldsTheSameLinesAsOneMadeLineByLine)
{
    for (const std::size_t count : {1, 2, 8191, 8192, 16385, 40'000, 100'003}) {
        const std::vector<TFileRec> files = Files(count);
        for (const bool withDateAndSize : {true, false})
            EXPECT_EQ(FileListText(files, withDateAndSize), JoinedOneByOne(files, withDateAndSize))
                << count << " files, " << (withDateAndSize ? "with" : "without") << " date and size";
    }
}

} // namespace
} // namespace Quillax::Test
