<?xml version="1.0" encoding="UTF-8"?>
<!-- The analysis summary as a page: the run's header, its devices, then each group with its
     tables (the first rows of each, with "Title: shown/total" above). -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <xsl:template match="/summary">
    <html>
      <head>
        <title>Analysis Summary: <xsl:value-of select="taskName"/></title>
        <style type="text/css">
          body { font-family: sans-serif; font-size: 10pt; }
          h1 { font-size: 14pt; }
          h2 { font-size: 12pt; margin-top: 16px; }
          table.grid { border-collapse: collapse; }
          table.grid th { background-color: #dde4ee; text-align: left; }
          td.key { font-weight: bold; padding-right: 12px; }
          p.info { font-weight: bold; margin-bottom: 2px; }
        </style>
      </head>
      <body>
        <h1>Analysis Summary: <xsl:value-of select="taskName"/></h1>
        <table>
          <tr><td class="key">Created</td><td><xsl:value-of select="createTime"/></td></tr>
          <tr>
            <td class="key">Base</td>
            <td>
              <xsl:value-of select="baseName"/>
              <xsl:if test="baseVirtualFlag = 'True'"> (virtual)</xsl:if>
            </td>
          </tr>
          <tr>
            <td class="key">Current</td>
            <td>
              <xsl:value-of select="currentName"/>
              <xsl:if test="currentVirtualFlag = 'True'"> (virtual)</xsl:if>
            </td>
          </tr>
          <tr><td class="key">Devices</td><td><xsl:value-of select="count(devices/item)"/></td></tr>
        </table>
        <xsl:if test="devices/item">
          <h2>Devices</h2>
          <table class="grid" border="1" cellspacing="0" cellpadding="3">
            <tr><th>Name</th><th>Type</th></tr>
            <xsl:for-each select="devices/item">
              <tr><td><xsl:value-of select="name"/></td><td><xsl:value-of select="type"/></td></tr>
            </xsl:for-each>
          </table>
        </xsl:if>
        <xsl:apply-templates select="group"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="group">
    <h2><xsl:value-of select="title"/></h2>
    <xsl:if test="not(table)">
      <p>No results.</p>
    </xsl:if>
    <xsl:apply-templates select="table"/>
  </xsl:template>

  <xsl:template match="table">
    <p class="info"><xsl:value-of select="sumInfo"/></p>
    <xsl:if test="row">
      <table class="grid" border="1" cellspacing="0" cellpadding="3">
        <tr>
          <xsl:for-each select="column/item">
            <th><xsl:value-of select="."/></th>
          </xsl:for-each>
        </tr>
        <xsl:for-each select="row">
          <tr>
            <xsl:for-each select="item">
              <td><xsl:value-of select="."/></td>
            </xsl:for-each>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
