#pragma once

// The tables of a log file:
//
// JQLogItems      a tree: a root row for each run, and below it a row for each run of an action list or action
// JQMessages      the lines of those rows; a message group is a pair of marker lines among them
// JQBuildHistory  a row for each run, which stays when its items and lines are deleted
// JQAdmin         the version of this layout

#include "Core/Interfaces/ApplicationInstance.h"
#include "Platform/Storage/Sqlite.h"

namespace Quillax {

inline constexpr int LogSchemaVersion = 109;

/// The values of the column LogType.
enum class TLogType { Run = 1, ActionList, Action };

/// Followed by the digit of the group's type, "@" and its name.
inline constexpr QStringView StartGroupMarker = u"@STARTGROUP@";
inline constexpr QStringView EndGroupMarker = u"@ENDGROUP";

/// The group's name, when the line is a start marker.
std::optional<QString> GroupNameOf(const QString& line);

/// An identifier as the tables hold it: in upper case, and NULL when empty.
std::optional<QString> StoredID(const QString& id);

/// Fills an empty database.
void BuildDatabase(TSqlDatabase& database);
/// Upgrades an older layout. Raises `EBrokenLogFile` when the database is no log or cannot be made one.
void EnsureLatestSchema(TSqlDatabase& database, const TDBProgressCallback& progress);

} // namespace Quillax
