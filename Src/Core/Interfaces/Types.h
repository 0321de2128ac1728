#pragma once

// Enumerations that all packages share. Files hold their names and ordinals, so neither may change.

#include "Platform/Base/Enum.h"

namespace Quillax {

QUILLAX_ENUM(TProjectFileVersion, pfInvalid, ov1, ov2, ov3, ov4, ov5);
QUILLAX_ENUM(TCryptoAlgorithm, Blowfish, AES256);

QUILLAX_ENUM(TSteppingMode, None, SteppingInto, SteppingOver);
QUILLAX_ENUM(TSteppingCommand, Run, StepOver, StepInto, Pause, Stop, TerminateAction, SkipPauseInterval);
QUILLAX_ENUM(TTargetState, asInteruptStopping, asInteruptStopped, asStopped, asStopping, asPausing, asPaused,
             asStepping, asRunning);

QUILLAX_ENUM(TExportFormat, efXML, efHTML, efText);
QUILLAX_ENUM(TLogExportHtmlTheme, Dark, Light, Unset);
QUILLAX_ENUM(TLogExportHTMLStyle, Flat, Tree, Custom);
QUILLAX_ENUM(TJQLogExportOption, eoErrorActionsOnly, eoIncludeHiddedActions, eoIncludeActionOutput, eoIncludeActionType,
             eoIncludeActionStartTime, eoIncludeActionEndTime, eoIncludeActionRunTime, eoIncludeXMLRoot,
             eoIncludeSummary, eoIncludeHeading, eoExportFromRoot, eoExportFromTarget, eoIncludeLineNumbers,
             eoIncludeSearch);
using TJQLogExportOptions = TSet<TJQLogExportOption>;

QUILLAX_ENUM(TLogItemType, liAction, liActionList);
QUILLAX_ENUM(TBuildStatsType, bsTimeOfDay, bsDayOfWeek, bsByDay, bsByWeek, bsByMonth);
QUILLAX_ENUM(TJQLogEntryType, etBuild, etActionList, etAction, etStatus, etMessage);

QUILLAX_ENUM(TVariableType, btVariant, btString, btInteger, btDouble, btDateTime, btBoolean, btPassword);
using TVariableTypes = TSet<TVariableType>;
QUILLAX_ENUM(TVariableScope, vtLocal, vtParameters, vtProject, vtSystem, vtEnvironment, vtInvalid);
using TVariableScopes = TSet<TVariableScope>;

struct TVariableTypeHelper {
    /// The name that users see: "Integer".
    static QString Name(TVariableType type);
};

} // namespace Quillax
