#include "Core/Process/DialogBackend.h"
#include "Platform/System/Backend.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Text/Text.h"

#include <xcb/xcb.h>

#include <cstring>

namespace Quillax {

namespace {

struct TFree {
    void operator()(void* reply) const { std::free(reply); }
};

template <class T>
std::unique_ptr<T, TFree> Owned(T* reply)
{
    return std::unique_ptr<T, TFree>(reply);
}

class TX11Display : public IDialogDisplay {
public:
    explicit TX11Display(const QString& name) : FConnection(xcb_connect(ToUtf8(name).constData(), nullptr)) {}
    TX11Display(const TX11Display&) = delete;
    TX11Display& operator=(const TX11Display&) = delete;
    ~TX11Display() override { xcb_disconnect(FConnection); }

    bool IsConnected() const { return xcb_connection_has_error(FConnection) == 0; }

    std::optional<TWindowID> FindDialog(int processID) override
    {
        for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(FConnection)); screen.rem; xcb_screen_next(&screen))
            for (const TWindowID window : TopLevelWindows(screen.data->root))
                if (Lists(window, "_NET_WM_PID", std::uint32_t(processID)) && IsDialogWindow(window))
                    return window;
        return {};
    }

    bool IsDialogWindow(TWindowID window) override
    {
        const auto attributes = Owned(
            xcb_get_window_attributes_reply(FConnection, xcb_get_window_attributes(FConnection, window), nullptr));
        // Menus and tool tips are transient too, but bypass the window manager.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE || attributes->override_redirect)
            return false;
        return Lists(window, "_NET_WM_STATE", Atom("_NET_WM_STATE_MODAL")) ||
               Lists(window, "_NET_WM_WINDOW_TYPE", Atom("_NET_WM_WINDOW_TYPE_DIALOG")) ||
               !Property(window, "WM_TRANSIENT_FOR").isEmpty();
    }

    QString ReadTexts(TWindowID window) override
    {
        QByteArray name = Property(window, "_NET_WM_NAME");
        if (name.isEmpty())
            name = Property(window, "WM_NAME");
        QString texts = name.isEmpty() ? QString() : DecodeDetected(name) + CRLF;
        for (const TWindowID child : Children(window))
            texts += ReadTexts(child);
        return texts;
    }

    void RequestClose(TWindowID window) override
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = Atom("WM_PROTOCOLS");
        event.data.data32[0] = Atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        const auto sent = xcb_send_event_checked(FConnection, false, window, XCB_EVENT_MASK_NO_EVENT,
                                                 reinterpret_cast<const char*>(&event));
        Owned(xcb_request_check(FConnection, sent));
    }

private:
    xcb_atom_t Atom(const char* name)
    {
        const auto request = xcb_intern_atom(FConnection, false, std::uint16_t(std::strlen(name)), name);
        const auto reply = Owned(xcb_intern_atom_reply(FConnection, request, nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    QByteArray Property(TWindowID window, const char* name)
    {
        constexpr std::uint32_t MaxWords = 4096;
        const auto request = xcb_get_property(FConnection, false, window, Atom(name), XCB_ATOM_ANY, 0, MaxWords);
        const auto reply = Owned(xcb_get_property_reply(FConnection, request, nullptr));
        return reply ? QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                  xcb_get_property_value_length(reply.get()))
                     : QByteArray();
    }

    std::vector<std::uint32_t> Words(TWindowID window, const char* name)
    {
        const QByteArray bytes = Property(window, name);
        std::vector<std::uint32_t> words(bytes.size() / sizeof(std::uint32_t));
        std::copy_n(bytes.constData(), words.size() * sizeof(std::uint32_t), reinterpret_cast<char*>(words.data()));
        return words;
    }

    bool Lists(TWindowID window, const char* name, std::uint32_t word)
    {
        return std::ranges::count(Words(window, name), word) > 0;
    }

    std::vector<TWindowID> Children(TWindowID window)
    {
        const auto tree = Owned(xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, window), nullptr));
        if (!tree)
            return {};
        const xcb_window_t* first = xcb_query_tree_children(tree.get());
        return {first, first + xcb_query_tree_children_length(tree.get())};
    }

    /// A window manager lists the windows that it has framed; without one they are the root's children.
    std::vector<TWindowID> TopLevelWindows(TWindowID root)
    {
        std::vector<TWindowID> windows = Words(root, "_NET_CLIENT_LIST");
        std::ranges::copy(Children(root), std::back_inserter(windows));
        return windows;
    }

    xcb_connection_t* const FConnection;
};

class TX11Dialogs : public IDialogBackend {
public:
    std::unique_ptr<IDialogDisplay> Connect(const QString& displayName) override
    {
        auto display = std::make_unique<TX11Display>(displayName);
        return display->IsConnected() ? std::move(display) : nullptr;
    }
};

} // namespace

QUILLAX_EXPORT_COMPANION(IDialogBackend, TX11Dialogs);

} // namespace Quillax
