#include "support/Recorders.h"

#include "platform/Application.h"
#include "platform/Beep.h"
#include "platform/MessageBox.h"

MessageRecorder::MessageRecorder()
{
    SetMessageBoxHandler([this](const QString& text, const QString& caption) {
        messages_.push_back({text, caption});
        if (action_)
            action_(messages_.back());
    });
}

MessageRecorder::~MessageRecorder()
{
    SetMessageBoxHandler({});
}

BeepCounter::BeepCounter()
{
    SetBeepHandler([this] { ++count_; });
}

BeepCounter::~BeepCounter()
{
    SetBeepHandler({});
}

ExceptionRecorder::ExceptionRecorder()
{
    SetExceptionHandler([this](const QString& text) { texts_.push_back(text); });
}

ExceptionRecorder::~ExceptionRecorder()
{
    SetExceptionHandler({});
}
