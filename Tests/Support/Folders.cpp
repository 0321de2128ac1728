/*
 * Joins relative paths onto two folder names that must be string literal macros.
 */
#include "Support/Folders.h"

namespace Quillax::Test {

QString SourcePath(const QString& relative)
{
    return SOURCE_FOLDER "/" + relative;
}

QString BuildPath(const QString& relative)
{
    return BUILD_FOLDER "/" + relative;
}

} // namespace Quillax::Test
