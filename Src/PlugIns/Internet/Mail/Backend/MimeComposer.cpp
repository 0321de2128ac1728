// Writes a message with GMime. Everything the actions decide is in `TMimeMessage`; this file only maps it onto GMime's
// objects, so that a console run that sends no mail never loads the library.

#include "PlugIns/Internet/Mail/Backend/Charsets.h"
#include "PlugIns/Internet/Mail/Backend/MimeTypes.h"
#include "PlugIns/Internet/Mail/MimeMessage.h"

#include "Platform/Files/PathText.h"
#include "Platform/System/Backend.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Text.h"

#include <gmime/gmime.h>

#include <fcntl.h>

#include <mutex>

namespace Quillax {

namespace {

/// Owns one reference of a GObject.
template <class T>
class TG {
public:
    explicit TG(T* object) : FObject(object) {}
    TG(const TG&) = delete;
    TG& operator=(const TG&) = delete;
    ~TG()
    {
        if (FObject)
            g_object_unref(FObject);
    }
    T* get() const { return FObject; }
    GMimeObject* Object() const { return GMIME_OBJECT(FObject); }

private:
    T* FObject;
};

QByteArray Utf8(const QString& text)
{
    return text.toUtf8();
}

/// LF only: the sender turns every line end into CR LF.
QString WithUnixBreaks(QString text)
{
    return text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
}

class TComposer {
public:
    explicit TComposer(const TMimeMessage& message) : FMessage(message) {}

    QByteArray Compose()
    {
        TG<GMimeMessage> message(g_mime_message_new(TRUE));
        SetHeaders(message.get());
        TG<GMimeObject> body(Body());
        g_mime_message_set_mime_part(message.get(), body.get());
        return Written(message.Object());
    }

private:
    /// The set for headers: what was asked, else what the text needs.
    QByteArray HeaderCharset(const QString& text) const
    {
        if (!FMessage.Charset.isEmpty())
            return ConvertibleCharset(FMessage.Charset).toLatin1();
        return IsAscii(text.toUtf8()) ? QByteArray("us-ascii") : QByteArray("utf-8");
    }

    void AddAddress(GMimeMessage* message, GMimeAddressType type, const TMimeAddress& address) const
    {
        InternetAddress* mailbox =
            internet_address_mailbox_new(Utf8(address.Name).constData(), Utf8(address.Address).constData());
        internet_address_set_charset(mailbox, HeaderCharset(address.Name).constData());
        internet_address_list_add(g_mime_message_get_addresses(message, type), mailbox);
        g_object_unref(mailbox);
    }

    void SetHeaders(GMimeMessage* message) const
    {
        GMimeObject* object = GMIME_OBJECT(message);
        if (FMessage.From)
            AddAddress(message, GMIME_ADDRESS_TYPE_FROM, *FMessage.From);
        if (FMessage.Sender)
            AddAddress(message, GMIME_ADDRESS_TYPE_SENDER, *FMessage.Sender);
        for (const TMimeAddress& address : FMessage.ReplyTo)
            AddAddress(message, GMIME_ADDRESS_TYPE_REPLY_TO, address);
        for (const TMimeAddress& address : FMessage.To)
            AddAddress(message, GMIME_ADDRESS_TYPE_TO, address);
        for (const TMimeAddress& address : FMessage.Cc)
            AddAddress(message, GMIME_ADDRESS_TYPE_CC, address);
        if (!FMessage.Newsgroups.isEmpty())
            g_mime_object_set_header(object, "Newsgroups", Utf8(FMessage.Newsgroups.join(',')).constData(), nullptr);
        g_mime_message_set_subject(message, Utf8(FMessage.Subject).constData(),
                                   HeaderCharset(FMessage.Subject).constData());
        GDateTime* now = g_date_time_new_now_local();
        g_mime_message_set_date(message, now);
        g_date_time_unref(now);
        if (!FMessage.MessageId.isEmpty())
            g_mime_message_set_message_id(message, Utf8(FMessage.MessageId).constData());
        if (FMessage.Priority != 2)
            g_mime_object_set_header(object, "X-Priority", QByteArray::number(FMessage.Priority + 1).constData(),
                                     nullptr);
        g_mime_object_set_header(object, Utf8(FMessage.AgentHeader).constData(), Utf8(FMessage.Agent).constData(),
                                 nullptr);
    }

    GMimeObject* Text(const TMimeText& text) const
    {
        const QString content = WithUnixBreaks(text.Text);
        QString charset = FMessage.Charset;
        if (charset.isEmpty())
            charset = IsAscii(content.toUtf8()) ? u"us-ascii"_s : u"utf-8"_s;
        const QByteArray bytes =
            charset == u"utf-8" || charset == u"us-ascii" ? content.toUtf8() : EncodeInCharset(content, charset);
        const QByteArray subtype = text.MimeType.section('/', 1).toLatin1();
        GMimeTextPart* part = g_mime_text_part_new_with_subtype(subtype.constData());
        TG<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.constData(), bytes.size()));
        TG<GMimeDataWrapper> wrapper(g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
        g_mime_part_set_content(GMIME_PART(part), wrapper.get());
        g_mime_object_set_content_type_parameter(GMIME_OBJECT(part), "charset", charset.toLatin1().constData());
        g_mime_object_set_disposition(GMIME_OBJECT(part), "inline");
        g_mime_part_set_content_encoding(
            GMIME_PART(part), g_mime_part_get_best_content_encoding(GMIME_PART(part), GMIME_ENCODING_CONSTRAINT_7BIT));
        return GMIME_OBJECT(part);
    }

    GMimeObject* Attachment(const TMimeAttachment& attachment) const
    {
        GError* error = nullptr;
        GMimeStream* file = g_mime_stream_fs_open(attachment.Path.toUtf8().constData(), O_RDONLY, 0, &error);
        if (!file) {
            const QString reason = QString::fromUtf8(error ? error->message : "unknown error");
            g_clear_error(&error);
            throw Exception("Unable to read " + ShownEscaped(attachment.Path) + ": " + ShownEscaped(reason));
        }
        TG<GMimeStream> stream(file);
        const QString type = attachment.MimeType.isEmpty() ? MimeTypeOfFile(attachment.Path) : attachment.MimeType;
        GMimePart* part = g_mime_part_new_with_type(type.section('/', 0, 0).toLatin1().constData(),
                                                    type.section('/', 1).toLatin1().constData());
        TG<GMimeDataWrapper> wrapper(g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
        g_mime_part_set_content(part, wrapper.get());
        const QString disposition = attachment.Disposition.isEmpty() ? u"attachment"_s : attachment.Disposition;
        g_mime_object_set_disposition(GMIME_OBJECT(part), disposition.toLatin1().constData());
        g_mime_part_set_filename(part, ExtractFileName(attachment.Path).toUtf8().constData());
        if (!attachment.ContentId.isEmpty())
            g_mime_object_set_content_id(GMIME_OBJECT(part), attachment.ContentId.toUtf8().constData());
        g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
        return GMIME_OBJECT(part);
    }

    /// The texts, under a multipart/alternative when there are two alternatives.
    GMimeObject* Texts() const
    {
        if (FMessage.Texts.size() == 1)
            return Text(FMessage.Texts.front());
        GMimeMultipart* alternative =
            g_mime_multipart_new_with_subtype(FMessage.TextsAreAlternatives ? "alternative" : "mixed");
        for (const TMimeText& text : FMessage.Texts) {
            TG<GMimeObject> part(Text(text));
            g_mime_multipart_add(alternative, part.get());
        }
        return GMIME_OBJECT(alternative);
    }

    GMimeObject* Body() const
    {
        if (FMessage.Attachments.empty())
            return Texts();
        GMimeMultipart* mixed = g_mime_multipart_new_with_subtype("mixed");
        TG<GMimeMultipart> owner(mixed);
        const auto add = [&](GMimeObject* object) {
            TG<GMimeObject> part(object);
            g_mime_multipart_add(mixed, part.get());
        };
        if (!FMessage.Texts.empty())
            add(Texts());
        for (const TMimeAttachment& attachment : FMessage.Attachments)
            add(Attachment(attachment));
        g_object_ref(mixed);
        return GMIME_OBJECT(mixed);
    }

    static QByteArray Written(GMimeObject* object)
    {
        GMimeFormatOptions* options = g_mime_format_options_new();
        g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_UNIX);
        g_mime_format_options_set_param_encoding_method(options, GMIME_PARAM_ENCODING_METHOD_RFC2231);
        g_mime_format_options_add_hidden_header(options, "Bcc");
        TG<GMimeStream> stream(g_mime_stream_mem_new());
        const gint64 written = g_mime_object_write_to_stream(object, options, stream.get());
        g_mime_format_options_free(options);
        if (written < 0)
            throw Exception("Unable to write the message: an attachment could not be read");
        GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
        return QByteArray(reinterpret_cast<const char*>(bytes->data), qsizetype(bytes->len));
    }

    const TMimeMessage& FMessage;
};

class TMimeBackend : public IMimeBackend {
public:
    TMimeBackend() { g_mime_init(); }

    QByteArray Compose(const TMimeMessage& message) override { return TComposer(message).Compose(); }
};

} // namespace

QUILLAX_EXPORT_COMPANION(IMimeBackend, TMimeBackend);

} // namespace Quillax
