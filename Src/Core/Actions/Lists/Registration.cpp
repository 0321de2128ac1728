/*
 * Makes the stack and queue features known to the program. The list class goes to the
 * serialization registry, and the actions go to the action service under one shared category. A
 * new list action needs a line here as well as its class.
 */
#include "Core/Actions/Lists/Registration.h"

#include "Core/ActionBase/ActionService.h"
#include "Core/Actions/Lists/ListChangeActions.h"
#include "Core/Actions/Lists/ListDefineAction.h"
#include "Core/Actions/Lists/ListIteratorAction.h"
#include "Core/Actions/Lists/ListQueryActions.h"
#include "Core/Actions/Lists/ListTakeActions.h"
#include "Core/Object/SerializationRegistry.h"

namespace Quillax {

void RegisterListActions()
{
    // The list is a project object and not an action, so it is registered for serialization by
    // itself, which lets a project that holds one be read back.
    TSerializationRegistry::RegisterClasses<TJQListObject>();
    const auto service = ActionService();
    const QString category = "Stacks & Queues";
    service->RegisterAction<TJQListDefineAction>(category, "QDEFINE");
    service->RegisterAction<TJQListLogItemsAction>(category, "QLOG");
    service->RegisterAction<TJQListPushAction>(category, "QPUSH");
    service->RegisterAction<TJQListPopAction>(category, "QPOP");
    service->RegisterAction<TJQListPeekAction>(category, "QPEEK");
    service->RegisterAction<TJQListGetCountAction>(category, "QCOUNT");
    service->RegisterAction<TJQListInsertAction>(category, "QINSERT");
    service->RegisterAction<TJQListIsEmptyAction>(category, "QISEMPTY");
    service->RegisterAction<TJQListClearAction>(category, "QCLEAR");
    service->RegisterAction<TJQListContainsAction>(category, "QPEEK");
    service->RegisterAction<TStackQueueIteratorAction>(category, "QITERATOR");
}

} // namespace Quillax
