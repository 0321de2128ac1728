/*
 * Calls each page factory the service gives for the class and reads the new page's name.
 */
#include "PageTabs.h"

#include "Core/ActionBase/ActionService.h"

namespace Quillax::Test {

QStringList TabsOf(const TClassInfo& type)
{
    QStringList tabs;
    for (const auto& page : ActionService()->GetActionPropertyPages(type))
        tabs.append(page()->PageName());
    return tabs;
}

} // namespace Quillax::Test
