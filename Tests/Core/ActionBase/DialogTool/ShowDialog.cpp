// Shows a dialog and waits. It ends when asked to close it, unless it was started with an argument. Started with
// "busy", it keeps computing instead and ends by itself after 12 seconds.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace {

/// Spends a fifth of the time computing, so that the process is never idle for long.
void KeepBusy(std::chrono::seconds duration)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + duration;
    for (volatile unsigned sum = 0; Clock::now() < end;) {
        for (const auto slice = Clock::now() + std::chrono::milliseconds(20); Clock::now() < slice;)
            sum = sum + 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
    }
}

} // namespace

int main(int argc, char** argv)
{
    xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 2;
    const auto atom = [&](const char* name) {
        const auto request = xcb_intern_atom(connection, false, std::uint16_t(std::strlen(name)), name);
        xcb_intern_atom_reply_t* const reply = xcb_intern_atom_reply(connection, request, nullptr);
        const xcb_atom_t result = reply->atom;
        std::free(reply);
        return result;
    };
    const xcb_window_t window = xcb_generate_id(connection);
    const auto setWord = [&](const char* name, xcb_atom_t type, std::uint32_t word) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom(name), type, 32, 1, &word);
    };

    xcb_create_window(connection, 0, window, xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root, 0, 0, 200,
                      100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, 0, 0, nullptr);
    setWord("_NET_WM_PID", XCB_ATOM_CARDINAL, getpid());
    setWord("_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, atom("_NET_WM_WINDOW_TYPE_DIALOG"));
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 9,
                        "Disk full");
    xcb_map_window(connection, window);
    xcb_flush(connection);

    if (argc > 1 && std::strcmp(argv[1], "busy") == 0) {
        KeepBusy(std::chrono::seconds(12));
        xcb_disconnect(connection);
        return 0;
    }
    while (xcb_generic_event_t* const event = xcb_wait_for_event(connection)) {
        const bool isCloseRequest = (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE;
        std::free(event);
        if (isCloseRequest && argc == 1)
            break;
    }
    xcb_disconnect(connection);
    return 0;
}
