// Application-wide capture of the next mouse or key events for a picking
// mode: while a capture runs, presses, releases, double clicks, keys and
// drops go to the receiver first, whatever widget they hit.
#pragma once

#include <QObject>

class QEvent;

class IGlobalStateReceiver
{
public:
    virtual ~IGlobalStateReceiver() = default;
    virtual void begin() {}
    virtual void end() {}
    // False: the event is consumed and the capture goes on. True: the capture
    // ends and the event goes on to its receiver.
    virtual bool handleEvent(QObject* watched, QEvent* event) = 0;
};

class CGlobalState : public QObject
{
    Q_OBJECT
public:
    static void start(IGlobalStateReceiver* receiver);
    static void release();
    static CGlobalState* instance();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CGlobalState(IGlobalStateReceiver* receiver) : m_pReceiver(receiver) {}

    IGlobalStateReceiver* m_pReceiver = nullptr;
};
