// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

namespace tenacts {

struct PreparedDocument;

/// Where a document being checked finds template files and scene names (the scene library).
class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    /// The template file of that name, read and checked once (it may still be reading when a template
    /// leads back to itself); null when there is no such file or the name is not a plain file name.
    virtual std::shared_ptr<const PreparedDocument> templateFile(const std::string& name) = 0;
    /// True when a scene of that name can be loaded.
    virtual bool sceneExists(const std::string& name) = 0;
};

}  // namespace tenacts
