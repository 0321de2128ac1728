#include "Core/Utils/FileDate.h"

#include "Platform/Base/Exception.h"
#include "Platform/Files/FileStatus.h"

namespace Quillax {

namespace {

using std::chrono::milliseconds;

TDateTime ToLocal(TFileTime time)
{
    return UnixMilliSecondsToLocal(std::chrono::floor<milliseconds>(time.time_since_epoch()).count());
}

std::optional<TFileTime> ToFileTime(std::optional<TDateTime> time)
{
    if (!time)
        return std::nullopt;
    const milliseconds sinceEpoch(LocalToUnixMilliSeconds(*time));
    if (abs(sinceEpoch) > std::chrono::floor<milliseconds>(TFileTime::duration::max()))
        throw EConvertError("The time is out of range");
    return TFileTime(sinceEpoch);
}

bool TrySet(const QString& fileName, std::optional<TDateTime> modified, std::optional<TDateTime> accessed)
{
    try {
        if (StatusOf(fileName).IsReadOnly())
            return false;
        SetFileTimes(TPath(fileName), ToFileTime(modified), ToFileTime(accessed));
        return true;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace

bool GetFileTimes(const QString& fileName, TDateTime& created, TDateTime& modified, TDateTime& accessed)
{
    const auto status = FindStatus(fileName);
    created = status ? ToLocal(status->Created) : TDateTime();
    modified = status ? ToLocal(status->Modified) : TDateTime();
    accessed = status ? ToLocal(status->Accessed) : TDateTime();
    return status.has_value();
}

bool GetFileTimes(const QString& fileName, TDateTime& time, TFileTimes which)
{
    TDateTime times[3];
    const bool found = GetFileTimes(fileName, times[0], times[1], times[2]);
    time = times[int(which)];
    return found;
}

bool SetFileTimes(const QString& fileName, TDateTime /*created*/, TDateTime modified, TDateTime accessed)
{
    return TrySet(fileName, modified, accessed);
}

bool SetFileTimes(const QString& fileName, TFileTimes which, TDateTime time)
{
    if (which == TFileTimes::ftModified)
        return TrySet(fileName, time, std::nullopt);
    return which == TFileTimes::ftAccessed && TrySet(fileName, std::nullopt, time);
}

} // namespace Quillax
