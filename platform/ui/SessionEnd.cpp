#include "platform/ui/SessionEnd.h"

#include "platform/ui/HandlerCall.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <utility>

void WhenSessionEnds(QObject* receiver, std::function<bool(bool mayAsk)> handler)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    QObject::connect(app, &QGuiApplication::commitDataRequest, receiver,
                     [handler = std::move(handler)](QSessionManager& manager) {
                         // Asks the session manager for the right to interact,
                         // and may wait for it while other programs ask theirs.
                         const bool mayAsk = manager.allowsInteraction();
                         bool sessionMayEnd = true;
                         CallHandler([&] { sessionMayEnd = handler(mayAsk); });
                         if (!mayAsk)
                             return;
                         if (!sessionMayEnd)
                             manager.cancel();
                         manager.release();
                     });
}
