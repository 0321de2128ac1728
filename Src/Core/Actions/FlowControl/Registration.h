#pragma once

// A category lists its actions in the order of their registration, and other families come in between these.

namespace Quillax {

/// Action Group, ASync Action Group, While Loop and Exit Loop.
void RegisterGroupAndWhileActions();
/// Include Project, and the parameters that it stores.
void RegisterIncludeProjectAction();
/// Run Action List, Exit Action List and Stop Run.
void RegisterActionListActions();
/// Try, Catch, Finally, End and Raise Exception.
void RegisterTryActions();
/// If, Else, If Prev Action Failed, Switch, Case and Delay.
void RegisterDecisionAndDelayActions();
void RegisterForLoopAction();

} // namespace Quillax
