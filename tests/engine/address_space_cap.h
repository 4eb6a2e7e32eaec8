// Caps the process's address space while it lives, so that an allocation
// for an impossible image fails at once, as it would on a small machine,
// instead of being granted lazily (or mapped and poisoned by the address
// sanitizer first).
#pragma once

#include <sys/resource.h>

class CAddressSpaceCap {
public:
    explicit CAddressSpaceCap(rlim_t bytes)
    {
        m_bSet = getrlimit(RLIMIT_AS, &m_old) == 0;
        rlimit capped = m_old;
        capped.rlim_cur = bytes;
        m_bSet = m_bSet && setrlimit(RLIMIT_AS, &capped) == 0;
    }
    ~CAddressSpaceCap()
    {
        if (m_bSet)
            setrlimit(RLIMIT_AS, &m_old);
    }
    bool isSet() const { return m_bSet; }
    CAddressSpaceCap(const CAddressSpaceCap&) = delete;
    CAddressSpaceCap& operator=(const CAddressSpaceCap&) = delete;

private:
    rlimit m_old{};
    bool m_bSet = false;
};
