#pragma once

#include <QObject>

// The change event of one attribute path: onEvent fires after every change of that attribute's value.
class EventCallback : public QObject {
    Q_OBJECT

public:
    explicit EventCallback(QObject* parent = nullptr);
    ~EventCallback() override;

signals:
    void onEvent();
};
