#include "platform/HandlerCall.h"

#include "platform/Application.h"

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
