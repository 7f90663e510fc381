// What an AdMob-like ad request carries: targeting the game may add. Built with the builder;
// a request with nothing added is empty.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng::ads {

class AdRequest {
  public:
    class Builder;

    const std::vector<std::string>& testDevices() const { return testDevices_; }
    const std::vector<std::string>& keywords() const { return keywords_; }
    std::optional<bool> childDirected() const { return childDirected_; }
    bool empty() const { return testDevices_.empty() && keywords_.empty() && !childDirected_; }

  private:
    std::vector<std::string> testDevices_;
    std::vector<std::string> keywords_;
    std::optional<bool> childDirected_;
};

class AdRequest::Builder {
  public:
    Builder& addTestDevice(std::string deviceId) {
        request_.testDevices_.push_back(std::move(deviceId));
        return *this;
    }
    Builder& addKeyword(std::string keyword) {
        request_.keywords_.push_back(std::move(keyword));
        return *this;
    }
    Builder& tagForChildDirectedTreatment(bool childDirected) {
        request_.childDirected_ = childDirected;
        return *this;
    }
    AdRequest build() const { return request_; }

  private:
    AdRequest request_;
};

} // namespace eng::ads
