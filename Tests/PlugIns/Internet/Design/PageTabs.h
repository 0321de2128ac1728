#pragma once

#include <QStringList>

namespace Quillax {
class TClassInfo;
}

namespace Quillax::Test {

/// The tabs of the pages that a studio shows for an action, in their order.
QStringList TabsOf(const TClassInfo& type);

} // namespace Quillax::Test
