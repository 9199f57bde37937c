// A store in which one product costs 1.99 and every purchase succeeds.
#pragma once

#include "platform/services/purchases.h"

namespace gloam {

class TestStore final : public Store {
public:
    explicit TestStore(std::string productId) : productId_(std::move(productId)) {}

    std::optional<Product> Find(const std::string& id) const override {
        return id == productId_ ? std::optional(Product{id, 1.99, "EUR", "1.99 EUR", true}) : std::nullopt;
    }
    void Buy(const std::string& id) override { paid_.push_back(id); }
    std::vector<std::string> TakeCompleted() override { return std::exchange(paid_, {}); }

private:
    std::string productId_;
    std::vector<std::string> paid_;
};

}  // namespace gloam
