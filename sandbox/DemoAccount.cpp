/*
 * Fills a StandIn through its public calls only, so the same demo account can be built in this
 * process or through a control; all of the records go to example.com.
 */
#include "sandbox/DemoAccount.h"

namespace zonivo::sandbox {

void AddDemoAccount(StandIn& service) {
  // Only example.com's id is kept: every record below is added to it, and the other domains stay
  // empty.
  const std::string domain = service.AddDomain("example.com");
  for (const char* name : {"zonivo.net", "例子.中国", "shop.example.org"}) service.AddDomain(name);
  service.AddDomain("paused.example.com", "disable");
  // Fields left out take StandInRecord's defaults, so most records here are type A with TTL 600,
  // and blog is the one disabled record.
  const StandInRecord records[] = {
      {.name = "www", .value = "203.0.113.10"},
      {.name = "www", .line = "电信", .value = "203.0.113.11"},
      {.name = "www", .line = "联通", .value = "198.51.100.7"},
      {.name = "@", .type = "MX", .value = "mail.example.com", .mx = "10"},
      {.name = "blog", .type = "CNAME", .value = "pages.example.net", .enabled = "0"},
      {.name = "@",
       .line = "国外",
       .type = "TXT",
       .ttl = "3600",
       .value = "v=spf1 include:_spf.example.net ip4:192.0.2.0/24 ~all"},
      {.name = "_dmarc", .type = "TXT", .value = "v=DMARC1; p=none; rua=mailto:dmarc@example.com"},
      {.name = "mail._domainkey",
       .type = "TXT",
       .value = "v=DKIM1; k=rsa; p=MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQC3zonivo"},
      {.name = "v6", .type = "AAAA", .value = "2001:db8::1"},
  };
  for (const StandInRecord& record : records) service.AddRecord(domain, record);
}

}  // namespace zonivo::sandbox
