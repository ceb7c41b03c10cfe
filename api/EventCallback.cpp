#include "api/EventCallback.h"

EventCallback::EventCallback(QObject* parent) : QObject(parent) {}

EventCallback::~EventCallback() = default;
