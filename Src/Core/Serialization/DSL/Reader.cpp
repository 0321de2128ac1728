#include "Core/Serialization/DSL/Reader.h"

#include "Core/Serialization/DSL/Parser.h"
#include "Platform/Files/Stream.h"
#include "Platform/Text/Format.h"

namespace Quillax {

TRef<IJQProject> TDSLReader::ReadProject(TStream& stream) const
{
    const auto result = TDSLParser().Parse(TTextReader::FromBytes(stream.ReadToEnd()));
    if (!result.GetHasErrors())
        return As<IProjectASTNode>(*result.AST).GetProject();
    QString report = "Error parsing project. Errors Reported: ";
    int number = 0;
    for (const auto& error : result.Errors) {
        const TTextPosition start = error.TextPositionRange.GetStartPosition();
        report += Format("Error %d [%d],[%d] %s\r\n", ++number, start.GetLine(), start.GetCharacter(),
                         error.ErrorDescription);
    }
    throw Exception(report);
}

TRef<IJQProject> TDSLReader::ReadProjectFile(const QString& fileName) const
{
    TMemoryStream file(ReadAllBytes(fileName, "project"));
    return ReadProject(file);
}

} // namespace Quillax
