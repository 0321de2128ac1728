#include "PlugIns/FileAndMiscPackage/Iterators/ReadTextFileIterator.h"

#include "Platform/Files/TextFile.h"
#include "Platform/Text/Format.h"

namespace Quillax {

void TReadTextFileIterator::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.iterator.text").ActionName("File Contents Iterator");
    type.Help(3270, "Plugins/ReadFileIterator.html");
    type.Property("VariableName", &Self::GetJQVariable, &Self::SetJQVariable).NotStored().Hidden();
    type.Property("TextFileName", &Self::TextFileName).Required("Filename", "A filename has not been set");
    type.Property("LineCount", &Self::GetIterationCount).Hidden();
    type.Property("LineIndex", &Self::GetCurrentIteration).Hidden();
    type.Method("Reset", [](Self& action) { action.Reset(); });
}

bool TReadTextFileIterator::BeforeFirstIteration()
{
    LogInfo("Reading file...");
    const TPath file = ExpandRequired("Filename", TextFileName).Value;
    if (!FileExists(file))
        return Fail("File doesn't exist");
    try {
        SetItems(SplitLines(ReadAllText(file)));
    } catch (const std::exception& error) {
        throw EIteratorException("Error while reading file : " + MessageOf(error));
    }
    LogInfo(Format("File contains %d lines", GetIterationCount()));
    return true;
}

} // namespace Quillax
