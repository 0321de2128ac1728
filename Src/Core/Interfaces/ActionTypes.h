#pragma once

// Enumerations about actions. Files hold their names and ordinals, so neither may change.

#include "Platform/Base/Enum.h"
#include "Platform/Reflection/TextTypes.h"

namespace Quillax {

QUILLAX_ENUM(TStatusTag, Information, Success, Warning, Error, Debug);
QUILLAX_ENUM(TMessageGroupType, gtMessages, gtConsole, gtActionProperties, gtTestResults, gtExecuteCondition, gtOther);

/// The structural kind of an action.
QUILLAX_ENUM(TJQActionType, atStandardAction, atCommentAction, atTryAction, atCatchAction, atFinallyAction, atEndAction,
             atIfThenAction, atSwitchAction, atCaseAction, atElseAction, atAsyncAction, atStopAction,
             atExitActionListAction, atRunActionListAction, atIteratorAction, atCheckIfAction, atCustomAction,
             atExitLoop, atIncludeProjectAction);

/// The two retired values only keep the ordinals of the others in place.
QUILLAX_ENUM(TJQActionStatus, bsReady, bsBreak, bsDoNotUseRemoved_CheckCondition, bsRunning, bsSkipped, bsCompleted,
             bsError, bsErrorIgnored, bsDoNotUseRemoved_SwitchingList, bsCompletedSkipped);

QUILLAX_ENUM(TScriptParamType, ptConst, ptVar);
QUILLAX_ENUM(TScriptType, stProcedure, stFunction);

/// What a file pattern matches.
QUILLAX_ENUM(TIncludedAttributes, FilesOnly, DirectoriesOnly, FilesAndDirectories);

QUILLAX_ENUM(TMonitorMatchMode, mmString, mmWildcard, mmRegex);
QUILLAX_ENUM(TMonitorBehaviour, mbFailIfFound, mbFailIfNotFound, mbSucceedIfFound, mbSucceedIfNotFound, mbSuppress,
             mbSuppressNonMatching, mbTerminateIfFound, mbFirstMatchToVariable, mbLastMatchToVariable,
             mbAllMatchesToVariable, mbMatchCountToVariable);

} // namespace Quillax
