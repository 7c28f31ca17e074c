// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace desktop {

namespace {

// Asks the X server over the connection Qt itself holds, so requests and replies share Qt's stream
// of events. Every question starts here; null means another platform or no application object yet,
// and then the callers answer nullopt or Qt's own view. The free functions wait for each reply, so
// each question costs at least one round trip. WindowWatch asks nothing after its construction: it
// reads the events Qt takes in and passes two of them on as queued signals.
xcb_connection_t *connection()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// xcb allocates replies with malloc and leaves them to the caller, so they go with free, not
// delete. A failed request gives a null reply, which every user has to test.
template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    // The 0 lets the server create a name it does not know yet, so XCB_ATOM_NONE comes back only
    // when the request itself failed.
    Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t rootOf(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

std::optional<QMargins> frameExtents(xcb_connection_t *c, xcb_window_t window, xcb_atom_t extents)
{
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr),
        &std::free);
    // Four values of 32 bits make 16 bytes. A property that is missing or of another type has
    // length 0 and counts as no answer yet.
    if (!r || xcb_get_property_value_length(r.get()) != 16)
        return std::nullopt;
    // QMargins takes left, top, right, bottom, so the middle two change places: 2, 3, 30, 4
    // becomes left 2, top 30, right 3, bottom 4.
    const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(r.get()));
    // left, right, top, bottom
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

} // namespace

std::optional<bool> windowManagerRuns()
{
    xcb_connection_t *c = connection();
    if (!c)
        return std::nullopt;
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, rootOf(c), check, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    // The property holds one window id, 4 bytes. A failed request counts as false; unknown is kept
    // for a missing connection.
    return r && xcb_get_property_value_length(r.get()) == 4;
}

QScreen *primaryScreen()
{
    QScreen *primary = QGuiApplication::primaryScreen();
    xcb_connection_t *c = connection();
    // This reply belongs to the connection and must not be freed, hence no Reply around it.
    const xcb_query_extension_reply_t *randr = c ? xcb_get_extension_data(c, &xcb_randr_id) : nullptr;
    if (!randr || !randr->present)
        return primary;
    // The 1 asks for active monitors only.
    Reply<xcb_randr_get_monitors_reply_t> r(
        xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, rootOf(c), 1), nullptr), &std::free);
    if (!r)
        return primary;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(r.get()); it.rem;
         xcb_randr_monitor_info_next(&it)) {
        if (!it.data->primary)
            continue;
        // Qt keeps a screen's origin in the display's pixels, whatever its scale.
        const QPoint origin(it.data->x, it.data->y);
        // Monitor and screen are matched by their top left corner alone: a primary monitor at
        // 1920,0 finds the screen whose geometry starts there. Without a match the search goes on
        // and ends at Qt's answer.
        for (QScreen *screen : QGuiApplication::screens()) {
            if (screen->geometry().topLeft() == origin)
                return screen;
        }
    }
    return primary;
}

std::optional<QMargins> askFrameExtents(QWindow *window, int waitMs)
{
    xcb_connection_t *c = connection();
    // Without a window manager there is no frame, and nobody to answer.
    if (!c || !window || windowManagerRuns() != true)
        return std::nullopt;
    // winId() creates the platform window if there is none yet, so the request has a window to
    // name.
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    // A frame from an earlier mapping is no prediction.
    xcb_delete_property(c, id, extents);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    // Sent to the root window with the substructure masks, since that is where a window manager
    // listens for requests from clients.
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(c);
    QElapsedTimer waited;
    waited.start();
    // Looks at least once, even with waitMs at 0. An answer of four zeros ends the wait at once,
    // but as nullopt.
    do {
        // Each look is a round trip, which also gives the window manager its turn.
        if (auto m = frameExtents(c, id, extents))
            return m->isNull() ? std::nullopt : m;
    } while (waited.elapsed() < waitMs);
    return std::nullopt;
}

WindowWatch::WindowWatch(QWindow *window, QObject *parent)
    : QObject(parent)
    , window_(window)
{
    // Without a connection the atom stays 0, which isActive() reports, and no filter is installed.
    if (xcb_connection_t *c = connection()) {
        frameExtentsAtom_ = atom(c, "_NET_FRAME_EXTENTS");
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

WindowWatch::~WindowWatch()
{
    // The application object may already be gone when the watch is destroyed.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // The handle is tested first because winId() would otherwise create a platform window from
    // within the filter.
    if (eventType != "xcb_generic_event_t" || !window_ || !window_->handle())
        return false;
    const auto id = xcb_window_t(window_->winId());
    const auto *e = static_cast<const xcb_generic_event_t *>(message);
    // The top bit only marks events that a client sent; without the mask a sent property notice,
    // 28 + 128 = 156, would match no case.
    switch (e->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto *p = static_cast<const xcb_property_notify_event_t *>(message);
        // Deleting the property is reported like setting it, so receivers must read the frame for
        // themselves.
        if (p->window == id && p->atom == frameExtentsAtom_)
            QMetaObject::invokeMethod(this, &WindowWatch::frameChanged, Qt::QueuedConnection);
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto *d = static_cast<const xcb_destroy_notify_event_t *>(message);
        // The program destroys its windows only when it ends, and then the watch goes first.
        if (d->window == id)
            QMetaObject::invokeMethod(this, &WindowWatch::destroyedFromOutside, Qt::QueuedConnection);
        break;
    }
    default:
        break;
    }
    // False in every case: the filter only listens, and Qt still has to handle the event.
    return false;
}

} // namespace desktop
