#pragma once

// What the readers and writers of the two XML formats have in common: a document, and loading and saving it.

#include "Core/Serialization/ObjectWriter.h"
#include "Platform/Xml/Xml.h"

namespace Quillax {

class TStream;

/// Operations that answer false leave the reason in `GetErrorString`.
class TXMLFiler {
public:
    const QString& GetFileName() const { return FFileName; }
    void SetFileName(const QString& fileName) { FFileName = fileName; }
    const TXmlDocument& GetXMLDocument() const { return FDocument; }
    const TXmlNode& GetCurrentElement() const { return FCurrentElement; }
    const QString& GetErrorString() const { return FErrorString; }

protected:
    /// False when the step raises.
    bool Attempt(const std::function<void()>& step);

    TXmlDocument FDocument;
    TXmlNode FCurrentElement;

private:
    QString FFileName;
    QString FErrorString;
};

class TXMLReaderBase : public TXMLFiler {
public:
    bool LoadFile(const QString& fileName);
    /// Reads the whole stream, from its start.
    bool LoadFromStream(TStream& stream);
    bool LoadFromXMLString(const QString& text);
    bool LoadFromXMLDoc(const TXmlDocument& document);

protected:
    TXMLReaderBase() = default;
    /// Stands on the element's first child. Raises, in the name of `readerClass`, when there is none.
    TXMLReaderBase(const TXmlDocument& document, const TXmlNode& parentElement, const QString& readerClass);

    /// The node itself or the first element after it; a null handle when there is none.
    static TXmlNode NextElement(TXmlNode node);
    /// The unescaped text of an element's first child.
    static QString ValueOf(const TXmlNode& element);
    /// The same for an element whose "MultiValue" attribute may promise a CDATA section; empty when that is missing.
    static QString MultiValueOf(const TXmlNode& element);
    /// Reads a custom property that has its name and type in attributes.
    static void DoReadCustomProp(const TXmlNode& element, ICustomPropertyObject& object);

private:
    bool Load(const std::function<TXmlDocument()>& parse);
};

class TXMLWriterBase : public TXMLFiler, protected TObjectWriter {
public:
    bool GetPrettyFormat() const { return FPrettyFormat; }
    void SetPrettyFormat(bool pretty) { FPrettyFormat = pretty; }

    /// Starts a new document with the object. After a failure the document is not whole, and must not be saved.
    [[nodiscard]] bool WriteRootObject(ISerializable* object);
    /// Adds an object to the current element, which after `WriteRootObject` is the root. Failures raise.
    void WriteObject(ISerializable& object);

    /// These write in the encoding that `FileEncoding` named when the document was started. A failure leaves the file
    /// as it was.
    [[nodiscard]] bool SaveFile(const QString& fileName);
    [[nodiscard]] bool SaveToStream(TStream& stream);
    /// Empty when there is no document.
    QString SaveAsXMLString();

protected:
    explicit TXMLWriterBase(const QString& rootName) : FRootName(rootName) {}
    TXMLWriterBase(const TXmlDocument& document, const TXmlNode& parentElement, const QString& rootName);

    /// Adds the object's element, still empty, to the current one.
    virtual TXmlNode AddObjectElement(ISerializable& object) = 0;
    /// Escapes the text. A text node is escaped once more when the document is saved.
    static void AddValue(const TXmlNode& element, const QString& text, bool asCData);

private:
    void WriteFramed(ISerializable& object) final;
    const TXmlDocument& FinishedDocument();

    QString FRootName;
    bool FPrettyFormat = false;
};

} // namespace Quillax
