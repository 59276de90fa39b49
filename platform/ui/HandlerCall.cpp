#include "platform/ui/HandlerCall.h"

#include "platform/ui/Application.h"

bool CallHandler(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (...) {
        ShowException(CurrentExceptionMessage());
    }
    return false;
}
