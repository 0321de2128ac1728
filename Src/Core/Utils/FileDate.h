#pragma once

// The times of a file, as local times. Nothing here raises.

#include "Platform/Time/DateTime.h"

namespace Quillax {

enum class TFileTimes { ftCreated, ftModified, ftAccessed };

/// False, with times of 0, when the file cannot be reached.
bool GetFileTimes(const QString& fileName, TDateTime& created, TDateTime& modified, TDateTime& accessed);
bool GetFileTimes(const QString& fileName, TDateTime& time, TFileTimes which);

/// The file system keeps the creation time to itself: the first form passes it over, the second answers false for it.
bool SetFileTimes(const QString& fileName, TDateTime created, TDateTime modified, TDateTime accessed);
bool SetFileTimes(const QString& fileName, TFileTimes which, TDateTime time);

} // namespace Quillax
