// A chain test with the shipped operator catalogue, read once per suite, and
// a dock host that has every kernel the catalogue names.
#pragma once

#include "postprocessing/OperatorCatalogue.h"

#include "ChainTestImages.h"
#include "FakePostProcessingHost.h"

#include <gtest/gtest.h>

template <class Suite>
class TShippedCatalogueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loadShippedCatalogue(s_catalogue); }
    void SetUp() override
    {
        m_host.m_bDock = true;
        for (const SCatalogueOperator& op : s_catalogue.operators())
            m_host.m_kernels.insert(op.templ.kernel);
        setPostProcessingHost(&m_host);
    }
    void TearDown() override { setPostProcessingHost(nullptr); }

    static inline COperatorCatalogue s_catalogue;
    FakePostProcessingHost m_host;
};
