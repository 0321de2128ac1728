#include "Core/Process/EnvironmentBlock.h"

#include "Platform/Text/Encoding.h"

namespace Quillax {

void TEnvBlock::Clear()
{
    FVariables.clear();
    FBlock.reset();
}

void TEnvBlock::LoadCurrentEnvironmentBlock()
{
    FVariables = TEnvironment::Entries();
    FBlock.reset();
}

void TEnvBlock::AddOrSet(const QString& name, const QString& value)
{
    TEnvironment::Check(name, value);
    const QString line = TEnvironment::CanonicalName(name) + u'=' + value;
    const qsizetype index = IndexOf(name);
    if (index < 0)
        FVariables.append(line);
    else if (value.isEmpty())
        FVariables.removeAt(index);
    else
        FVariables[index] = line;
    FBlock.reset();
}

void TEnvBlock::ApplyValues(const TStringList& lines)
{
    for (const QString& line : lines) {
        if (const qsizetype separator = line.indexOf(u'='); separator >= 0)
            AddOrSet(line.first(separator), line.sliced(separator + 1));
    }
}

void TEnvBlock::RemoveVariable(const QString& name)
{
    if (const qsizetype index = IndexOf(name); index >= 0) {
        FVariables.removeAt(index);
        FBlock.reset();
    }
}

std::shared_ptr<const TEnvironment::TNativeEntries> TEnvBlock::GetEnvironmentBlock() const
{
    if (!FBlock) {
        auto block = std::make_shared<TEnvironment::TNativeEntries>();
        for (const QString& line : FVariables)
            block->push_back(ToUtf8(line).toStdString());
        FBlock = std::move(block);
    }
    return FBlock;
}

QString TEnvBlock::GetEnvironmentBlockText() const
{
    return TStringList(FVariables).Text();
}

qsizetype TEnvBlock::IndexOf(const QString& name) const
{
    const QString wanted = TEnvironment::CanonicalName(name);
    const auto found =
        std::ranges::find_if(FVariables, [&](QStringView line) { return line.first(line.indexOf(u'=')) == wanted; });
    return found == FVariables.end() ? -1 : found - FVariables.begin();
}

TRef<IEnvironmentBlock> TEnvironmentBlockFactory::Create(const TStringList& overrides)
{
    const auto block = Quillax::Create<TEnvBlock>();
    block->LoadCurrentEnvironmentBlock();
    block->ApplyValues(overrides);
    return block;
}

} // namespace Quillax
