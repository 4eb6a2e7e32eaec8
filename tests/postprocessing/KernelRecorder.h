// A kernel executor that records every call (name, rows, flags, progress)
// and either forwards it to the scheduler or answers with a set result.
#pragma once

#include "postprocessing/KernelExecutor.h"

#include <QString>
#include <QVector>

#include <cstring>

// One recorded kernel call. The parameter rows are copied by value, so changes to the caller's
// table after the call do not alter the record.
struct SKernelCall {
    QString name;
    bool fromOriginal = false;  // source is not the buffer
    // A null source with a non-null destination also counts as fromOriginal, because the two
    // pointers differ.
    bool sourceNull = false;
    float rows[MP_MAX_PARAMETER][2] = {};
    int32_t level = 0;
    float offset = 0.0f;
    float span = 0.0f;
    bool upload = false;
    bool readBack = false;
    float previewScaling = 0.0f;
};

class CKernelRecorder : public IKernelExecutor {
public:
    // The redirection lasts from construction to destruction. The destructor sets the executor to
    // null; it does not restore one that was set before.
    CKernelRecorder() { setKernelExecutor(this); }
    ~CKernelRecorder() override { setKernelExecutor(nullptr); }

    // The call is recorded before its outcome is chosen, so a call that is made to fail still
    // appears in m_calls.
    int32_t executeKernel(const char* name, int32_t width, int32_t height, uint16_t* source,
                          uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                          MP_Params* params, int32_t level, float offset, float span,
                          bool upload, bool readBack) override
    {
        SKernelCall call;
        call.name = QString::fromLatin1(name);
        call.fromOriginal = source != destination;
        call.sourceNull = source == nullptr;
        for (int k = 0; k < MP_MAX_PARAMETER; ++k) {
            // params is read without a null check, so every caller must pass a parameter table.
            call.rows[k][0] = params->p[k][0];
            call.rows[k][1] = params->p[k][1];
        }
        call.level = level;
        call.offset = offset;
        call.span = span;
        call.upload = upload;
        call.readBack = readBack;
        call.previewScaling = params->previewscalingfactor;
        m_calls.append(call);
        // The named failure takes precedence over m_bForward: the failing kernel is never
        // forwarded to the scheduler.
        if (m_failOn == call.name)
            return m_failure;
        if (!m_bForward)
            return MP_SUCCESS;
        // Forwarding passes the caller's arguments unchanged, so the real kernel writes the real
        // destination.
        return schedulerExecutor().executeKernel(name, width, height, source, destination,
                                                 sourceBpp, destinationBpp, params, level,
                                                 offset, span, upload, readBack);
    }

    // Gives the names in call order, with repeats kept.
    QStringList names() const
    {
        QStringList list;
        for (const SKernelCall& call : m_calls)
            list.append(call.name);
        return list;
    }

    QVector<SKernelCall> m_calls;
    bool m_bForward = false;
    QString m_failOn;
    // This is the code returned for the kernel named by m_failOn.
    int32_t m_failure = MP_OUTOFMEMORY;
};
