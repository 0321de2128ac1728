#include "PlugIns/FileAndMiscPackage/Iterators/IniFileIterator.h"

#include "Platform/Storage/IniFile.h"

namespace Quillax {

void TIniFileIterator::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.iterator.ini").ActionName("Ini File Iterator").Help(3330, "Plugins/IniFileIterator.html");
    type.Property("JQVariable").NotStored().Hidden();
    type.Property("IniFilename", &Self::IniFilename).Required("Inifile", "An INI file has not been set");
    type.Property("IteratorMode", &Self::IteratorMode);
    type.Property("SectionsVar", &Self::SectionsVar)
        .RequiredWhen(&Self::IteratesSections, "Sections Variable", "The Sections Variable has not been set");
    type.Property("SectionName", &Self::SectionName);
    type.Property("NameVariable", &Self::NameVariable)
        .RequiredWhen([](Self& action) { return !action.IteratesSections() && action.ValueVariable.isEmpty(); },
                      "Variable", "Both Name variable and Values variable has not been set");
    type.Property("ValueVariable", &Self::ValueVariable);
    type.Property("ItemCount", &Self::GetIterationCount).Hidden();
    type.Property("ItemIndex", &Self::GetCurrentIteration).Hidden();
    type.Method("Reset", [](Self& action) { action.Reset(); });
}

bool TIniFileIterator::BeforeFirstIteration()
{
    if (IteratesSections() && SectionsVar.isEmpty())
        throw EIteratorException("Sections Variable not set");
    if (!IteratesSections() && NameVariable.isEmpty() && ValueVariable.isEmpty())
        throw EIteratorException("Name and Value variables not set");
    const TPath file = ExpandRequired("Ini File", IniFilename).Value;
    LogInfo("Searching for items...");
    FindItems([&] { return ReadItems(file); }, "Failed to populate list from Ini file.");
    return true;
}

std::optional<QStringList> TIniFileIterator::ReadItems(const TPath& file)
{
    if (IteratesSections())
        return TIniFile(file).ReadSections();
    QString section;
    if (!TryExpandExpression("Section Name", SectionName, section, true))
        return {};
    return TIniFile(file).ReadSectionValues(section);
}

TVariant TIniFileIterator::GetCurrentValue()
{
    try {
        if (IteratesSections())
            SetVariable(SectionsVar, CurrentItem());
        else
            StoreEntry(CurrentItem());
    } catch (const std::exception& error) {
        throw EIteratorException("Error Setting Variable: " + MessageOf(error));
    }
    return TVariant::Null();
}

void TIniFileIterator::StoreEntry(const QString& entry)
{
    const qsizetype equals = entry.indexOf(u'=');
    if (!NameVariable.isEmpty())
        SetVariable(NameVariable, entry.left(equals));
    if (!ValueVariable.isEmpty())
        SetVariable(ValueVariable, entry.mid(equals + 1));
}

} // namespace Quillax
