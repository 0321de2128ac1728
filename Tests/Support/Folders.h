#pragma once

#include <QString>

namespace Quillax::Test {

/// A path below the top of the checkout: `SourcePath("Examples/Hello.ovp5")`.
QString SourcePath(const QString& relative);

/// A path below the build folder: `BuildPath("bin/orvanta")`, `BuildPath("tests/SomeTool")`.
QString BuildPath(const QString& relative);

} // namespace Quillax::Test
