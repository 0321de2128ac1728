#pragma once

// The test program as a host. All of it lasts for the rest of the process, which under CTest is one test.

#include <QString>

#include <vector>

namespace Quillax {
class TClassInfo;
}

namespace Quillax::Test {

/// `InitCore`. Runs and nodes call it themselves.
void UseCore();

/// Makes this host a studio, so that packages bring their pages and editors. Call it before they load.
void UseStudio();

/// Loads a shipped package ("JQFile") or a library given by its path, unless it is loaded. Failures raise.
/// The test's Setup.cmake has to have it built: `set(test_needs JQFile)`.
void UsePackage(const QString& package);

/// Loads the package as `UsePackage` does, and gives the action classes that it registers, in their order.
std::vector<const TClassInfo*> RegisteredActionClasses(const QString& package);

/// Loads those of the shipped packages that have been built.
void UseShippedPackages();

} // namespace Quillax::Test
