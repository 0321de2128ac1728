#pragma once

#include "Core/Interfaces/Types.h"
#include "Core/Object/Serializable.h"

namespace Quillax {

/// The walk over stored objects that all formats share. It decides what is stored, in which order and as which text; a
/// format only lays that out.
class TObjectWriter {
public:
    virtual ~TObjectWriter() = default;

protected:
    /// Writes an object and all below it. Secrets are encrypted with the algorithm of the object's project.
    void WriteTree(ISerializable& object);
    TCryptoAlgorithm GetCryptoAlgorithm() const { return FCryptoAlgorithm; }

    /// Whether a property is written, unless its text turns out to be empty.
    virtual bool IsWanted(const ISerializable& object, const TPropertyInfo& property) const;
    /// Whether an empty custom property is left out, where it has no default that would take its place.
    virtual bool OmitsEmpty(TCustomPropType /*type*/) const { return false; }
    /// Runs `WriteContent` between the object's opening and its end.
    virtual void WriteFramed(ISerializable& object) = 0;
    /// The properties by name, the custom properties, then the children.
    void WriteContent(ISerializable& object);
    /// The text of a secret has been encrypted.
    virtual void WriteProperty(const TPropertyInfo& property, const QString& text) = 0;
    virtual void WriteCustomProperty(const QString& name, TCustomPropType type, const QString& text) = 0;

private:
    void WriteBranch(ISerializable& object);
    void WriteCustomProperties(ICustomPropertyObject& object);
    QString TextOf(const ISerializable& object, const TPropertyInfo& property) const;

    TCryptoAlgorithm FCryptoAlgorithm = TCryptoAlgorithm::Blowfish;
    int FDepth = 0;
};

} // namespace Quillax
